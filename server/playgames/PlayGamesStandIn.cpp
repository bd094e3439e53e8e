/*
 * Serves the play-games HTTP routes under /playgames/v1 on top of one PlayGamesStore that the
 * handlers share. A client signs in first and gets a token; the other routes turn that bearer
 * token back into a player id through Authorize and stop with 401 when they can't. A handler then
 * checks the names and values in the path, query and body, calls the store and answers with JSON,
 * except for the saved-game data route, which sends raw bytes. Refusals are JSON too, with the
 * reason under "error".
 */
#include "playgames/PlayGamesStandIn.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "GuardedHttpServer.h"
#include "StandInHttp.h"
#include "playgames/PlayGamesStore.h"

namespace tambrel_server {
namespace {

using Store = std::shared_ptr<PlayGamesStore>;

constexpr std::size_t kTopScores = 10;
// kId puts no upper limit on a name's length, so handlers pass what it captured through PlainId
// with this limit.
constexpr std::size_t kMaxIdLength = 100;
// Counted in bytes, not letters: a name written in two-byte UTF-8 letters may hold 20 of them.
constexpr std::size_t kMaxNameLength = 40;
// An id, leaderboard, achievement or saved-game name in a path.
constexpr const char* kId = R"(([A-Za-z0-9_.\-]+))";

// Returns void so that a handler, which returns void too, can refuse and leave in one statement.
void Refuse(httplib::Response& response, int status, const std::string& error) {
  AnswerJson(response, status, {{"error", error}});
}

// Accepts 1 to 40 bytes without ASCII control characters; the bytes of multi-byte UTF-8 letters
// pass.
bool ValidDisplayName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (const char c : name) {
    // Without the cast, a platform with signed char would see 0xC3 as -61, below 0x20, and refuse
    // accented names.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// The player of the request's session; otherwise the answer is set to 401.
std::optional<std::string> Authorize(const PlayGamesStore& store, const httplib::Request& request,
                                     httplib::Response& response) {
  const std::string token = BearerToken(request);
  std::optional<std::string> player;
  // A request without a token is refused without asking the store.
  if (!token.empty()) player = store.PlayerOf(token);
  if (!player) Refuse(response, 401, "sign in first");
  return player;
}

// Gives nothing when the parameter is missing, isn't a number, doesn't fit 64 bits or has text
// after the digits, so callers need a single check for all of these.
std::optional<std::int64_t> QueryInteger(const httplib::Request& request, const std::string& name) {
  if (!request.has_param(name)) return std::nullopt;
  const std::string text = request.get_param_value(name);
  try {
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    // stoll stops at the first character it can't use: "12x" yields 12 with used at 2, but the
    // size is 3, so it is refused.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Describes a saved game without its bytes, which have a route of their own ending in /data.
nlohmann::json GameJson(const std::string& name, const PlayGamesStore::SavedGameCopy& copy) {
  return {{"name", name},
          {"revision", copy.revision},
          {"lastSavedMs", copy.lastSavedMs},
          {"description", copy.description}};
}

nlohmann::json AchievementJson(const std::string& id, const PlayGamesStore::AchievementState& state) {
  return {{"id", id}, {"progress", state.progress}, {"unlocked", state.unlocked}, {"newlyUnlocked", state.newlyUnlocked}};
}

// Each handler captures the shared pointer by value, which keeps the store alive after the
// mounting functions have returned.
void MountSessions(httplib::Server& http, const Store& store) {
  http.Post("/playgames/v1/signin", [store](const httplib::Request& request, httplib::Response& response) {
    const auto body = BodyObject(request);
    if (!body) return Refuse(response, 400, "expected a JSON object");
    const std::string playerId = TextMember(*body, "playerId");
    const std::string key = TextMember(*body, "key");
    const std::string displayName = TextMember(*body, "displayName");
    if (!PlainId(playerId, kMaxIdLength) || key.size() < 16 || key.size() > 256 || !ValidDisplayName(displayName)) {
      return Refuse(response, 400, "playerId, key (16 to 256 characters) and displayName are required");
    }
    std::string error;
    const auto token = store->SignIn(playerId, key, displayName, &error);
    if (!token) return Refuse(response, 403, error);
    AnswerJson(response, 200, {{"token", *token}, {"playerId", playerId}, {"displayName", displayName}});
  });
  http.Post("/playgames/v1/signout", [store](const httplib::Request& request, httplib::Response& response) {
    // Authorize is called only for its check here: signing out ends a token, not a player, so the
    // token is read from the request again.
    if (!Authorize(*store, request, response)) return;
    store->SignOut(BearerToken(request));
    AnswerJson(response, 200, nlohmann::json::object());
  });
}

void MountLeaderboards(httplib::Server& http, const Store& store) {
  http.Post(std::string("/playgames/v1/leaderboards/") + kId + "/scores",
            [store](const httplib::Request& request, httplib::Response& response) {
              const auto player = Authorize(*store, request, response);
              if (!player) return;
              // matches[0] is the whole path; the name captured by kId is at 1.
              const std::string board = request.matches[1];
              const auto body = BodyObject(request);
              // The order matters: body must be known to hold an object before it is dereferenced.
              if (!PlainId(board, kMaxIdLength) || !body || !Member(*body, "score").is_number_integer()) {
                return Refuse(response, 400, "expected {\"score\": integer}");
              }
              const std::int64_t score = Member(*body, "score").get<std::int64_t>();
              const std::int64_t best = store->SubmitScore(board, *player, score);
              // "improved" is a plain comparison: when the store returns a best of 500, a
              // submitted 500 gives true and a submitted 400 gives false.
              AnswerJson(response, 200, {{"leaderboard", board}, {"best", best}, {"improved", best == score}});
            });
  http.Get("/playgames/v1/leaderboards", [store](const httplib::Request& request, httplib::Response& response) {
    const auto player = Authorize(*store, request, response);
    if (!player) return;
    AnswerJson(response, 200, {{"leaderboards", store->Leaderboards(*player, kTopScores)}});
  });
}

void MountAchievements(httplib::Server& http, const Store& store) {
  http.Post(std::string("/playgames/v1/achievements/") + kId + "/progress",
            [store](const httplib::Request& request, httplib::Response& response) {
              const auto player = Authorize(*store, request, response);
              if (!player) return;
              const std::string id = request.matches[1];
              const auto body = BodyObject(request);
              // Whole and fractional numbers both pass, but only finite ones reach the store.
              if (!PlainId(id, kMaxIdLength) || !body || !Member(*body, "progress").is_number() ||
                  !std::isfinite(Member(*body, "progress").get<double>())) {
                return Refuse(response, 400, "expected {\"progress\": number}");
              }
              AnswerJson(response, 200, AchievementJson(id, store->ReportProgress(id, *player, Member(*body, "progress").get<double>())));
            });
  // The steps are capped while still 64 bits wide and narrowed to int afterwards, so 5,000,000,000
  // arrives as 100 instead of wrapping round.
  http.Post(std::string("/playgames/v1/achievements/") + kId + "/increment",
            [store](const httplib::Request& request, httplib::Response& response) {
              const auto player = Authorize(*store, request, response);
              if (!player) return;
              const std::string id = request.matches[1];
              const auto body = BodyObject(request);
              // The type is tested before the value is read, because get throws on a member that
              // isn't a number.
              if (!PlainId(id, kMaxIdLength) || !body || !Member(*body, "steps").is_number_integer() ||
                  Member(*body, "steps").get<std::int64_t>() < 1) {
                return Refuse(response, 400, "expected {\"steps\": positive integer}");
              }
              // More than the 100 steps of an achievement adds nothing.
              const auto steps = static_cast<int>(std::min<std::int64_t>(Member(*body, "steps").get<std::int64_t>(), 100));
              AnswerJson(response, 200, AchievementJson(id, store->Increment(id, *player, steps)));
            });
  http.Get("/playgames/v1/achievements", [store](const httplib::Request& request, httplib::Response& response) {
    const auto player = Authorize(*store, request, response);
    if (!player) return;
    AnswerJson(response, 200, {{"achievements", store->Achievements(*player)}});
  });
}

void MountSavedGames(httplib::Server& http, const Store& store) {
  const std::string game = std::string("/playgames/v1/savedgames/") + kId;
  // kId doesn't match a slash, so a path ending in /data can't land here and the two GET routes
  // may be registered in either order.
  http.Get(game, [store](const httplib::Request& request, httplib::Response& response) {
    const auto player = Authorize(*store, request, response);
    if (!player) return;
    const std::string name = request.matches[1];
    if (!PlainId(name, kMaxIdLength)) return Refuse(response, 400, "bad saved-game name");
    AnswerJson(response, 200, GameJson(name, store->Open(*player, name)));
  });
  http.Get(game + "/data", [store](const httplib::Request& request, httplib::Response& response) {
    const auto player = Authorize(*store, request, response);
    if (!player) return;
    const std::string name = request.matches[1];
    if (!PlainId(name, kMaxIdLength)) return Refuse(response, 400, "bad saved-game name");
    // Only the bytes are sent; a client that needs the revision for a later commit gets it from
    // the route above.
    response.set_content(store->Open(*player, name).data, "application/octet-stream");
  });
  // The body is the saved game itself, so the revision, time and description travel in the query.
  http.Post(game, [store](const httplib::Request& request, httplib::Response& response) {
    const auto player = Authorize(*store, request, response);
    if (!player) return;
    const std::string name = request.matches[1];
    const auto baseRevision = QueryInteger(request, "baseRevision");
    const auto savedAt = QueryInteger(request, "savedAt");
    // The tests ask whether a value was given, not whether it is zero: baseRevision=0 is accepted.
    if (!PlainId(name, kMaxIdLength) || !baseRevision || !savedAt) {
      return Refuse(response, 400, "baseRevision and savedAt are required");
    }
    if (request.body.size() > PlayGamesStore::kMaxSavedGameBytes) return Refuse(response, 413, "saved game too large");
    std::optional<std::string> description;
    // Left unset when the parameter is absent, so the store can tell "not given" from an empty
    // description.
    if (request.has_param("description")) description = request.get_param_value("description");
    // The store chooses between the incoming and the stored copy. The answer is 200 either way and
    // describes the copy that was kept, so a client has to read "kept" to learn whether its own
    // data won.
    const auto kept = store->Commit(*player, name, *baseRevision, *savedAt, description, request.body);
    nlohmann::json answer = GameJson(name, kept);
    answer["kept"] = kept.keptIncoming ? "incoming" : "stored";
    AnswerJson(response, 200, answer);
  });
}

}  // namespace

void MountPlayGamesStandIn(GuardedHttpServer& http, const std::filesystem::path& dataDir) {
  const Store store = std::make_shared<PlayGamesStore>(dataDir);
  // The same limit that the commit handler checks, given to the server for every path under this
  // prefix.
  http.LimitBody("/playgames/v1/savedgames/", PlayGamesStore::kMaxSavedGameBytes);
  MountSessions(http, store);
  MountLeaderboards(http, store);
  MountAchievements(http, store);
  MountSavedGames(http, store);
}

}  // namespace tambrel_server
