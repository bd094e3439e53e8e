/*
 * Talks to the play-games service over HTTP for one player account and keeps the session token
 * that sign-in hands out; an empty token means nobody is signed in. Requests go out through
 * SendSigned and Send, and their answers come back as callbacks that pass through Accepted, where
 * a 401 ends the session. Score and achievement reports may arrive before a sign-in, so they queue
 * behind one; pages and saved-game calls need an existing session and are answered at once without
 * it. Saved games are opened first, since the revision in the opened metadata goes into a later
 * commit.
 */
#include "social/playgames/LocalPlayGamesClient.h"

#include <cctype>
#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/device/EntropyHex.h"
#include "platform/web/Web.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebRequest.h"
#include "social/playgames/PlayGamesAnswers.h"

namespace {

// Stands between the server's address and a path such as "/signin", so paths passed to Send begin
// with a slash.
constexpr const char* kApi = "/playgames/v1";

// The reason a refused request gives, or its status.
std::string Reason(const engine::WebRequest& request) {
  // The transport's error comes first, then the service's own "error" text. An answer with
  // neither, such as an empty 503, reads as "status 503".
  if (!request.error().empty()) return request.error();
  const std::string error = ReadPlayGamesAnswer<PlayGamesError>(request.text()).error;
  return error.empty() ? "status " + std::to_string(request.statusCode()) : error;
}

// Integer division groups the codes: 204 / 100 is 2 and gives Success, while 404 / 100 is 4 and
// gives ServiceError. 401 is picked out before that, so a caller can tell a lost session from
// other refusals.
engine::SavedGameStatus StatusOf(const engine::WebRequest& request) {
  if (!request.error().empty()) return engine::SavedGameStatus::NetworkError;
  if (request.statusCode() == 401) return engine::SavedGameStatus::NotSignedIn;
  return request.statusCode() / 100 == 2 ? engine::SavedGameStatus::Success : engine::SavedGameStatus::ServiceError;
}

}  // namespace

LocalPlayGamesClient::Options LocalPlayGamesClient::FromSettings() {
  Options options;
  const std::string server = engine::Settings::GetString(PLAYGAMES_SERVER, "");
  if (!server.empty()) options.serverUrl = server;
  return options;
}

LocalPlayGamesClient::LocalPlayGamesClient(Options options) : options_(std::move(options)) {
  // A clock passed in is kept; filling an empty one here lets Commit call nowMs without a check.
  if (!options_.nowMs) {
    // The device's time of saving, which the service shows beside the saved game.
    options_.nowMs = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Device::Now().time_since_epoch()).count();
    };
  }
}

LocalPlayGamesClient::~LocalPlayGamesClient() {
  *alive_ = false;
  // Uninstalls only itself: when another client has been installed meanwhile, that one stays in
  // use.
  if (Current() == this) Use(nullptr);
}

void LocalPlayGamesClient::Initialize(const engine::PlayGamesConfiguration& configuration) { configuration_ = configuration; }

// -----------------------------------------------------------------------------------------
// Requests
// -----------------------------------------------------------------------------------------

bool LocalPlayGamesClient::Send(const std::string& path, const std::optional<Body>& body, Answer answer) {
  engine::Web* web = engine::Web::Current();
  if (!web) return false;
  std::vector<std::string> headers;
  // Without a session the header is left out, which is how the sign-in request itself travels.
  if (!token_.empty()) headers.push_back("Authorization: Bearer " + token_);
  engine::WebOptions options{
      .timeout = options_.timeoutSeconds,
      .onDone =
          [this, alive = std::weak_ptr<bool>(alive_), path, answer = std::move(answer)](engine::WebRequest& request) {
            // The request holds only a weak reference, so the lock fails once the client's members
            // are gone; the flag's false value covers the time while the destructor is still
            // running.
            const auto live = alive.lock();
            if (!live || !*live) return;
            // The path and status only: the token and the account key never reach the log.
            if (debugLog_) {
              engine::Debug::Log("Play games " + path + " -> " +
                                 (request.error().empty() ? std::to_string(request.statusCode()) : request.error()));
            }
            answer(request);
          },
      .headers = std::move(headers)};
  const std::string url = options_.serverUrl + kApi + path;
  if (body) {
    web->Post(url, body->text, body->contentType, std::move(options));
  } else {
    web->Get(url, std::move(options));
  }
  return true;
}

bool LocalPlayGamesClient::SendSigned(const std::string& path, const std::optional<Body>& body, Answer answer) {
  return !token_.empty() && Send(path, body, std::move(answer));
}

bool LocalPlayGamesClient::Accepted(const engine::WebRequest& request) {
  // Only a 401 that really came from the server ends the session. A timeout or lost connection
  // keeps the token, so the player stays signed in and later requests can still succeed.
  if (request.error().empty() && request.statusCode() == 401) {
    token_.clear();
    displayName_.clear();
  }
  return request.error().empty() && request.statusCode() / 100 == 2;
}

// -----------------------------------------------------------------------------------------
// Sign-in
// -----------------------------------------------------------------------------------------

bool LocalPlayGamesClient::HasSignedInBefore() const {
  return !engine::Settings::GetString(PLAYGAMES_PLAYER_ID, "").empty() &&
         !engine::Settings::GetString(PLAYGAMES_PLAYER_KEY, "").empty();
}

void LocalPlayGamesClient::EnsureAccount() {
  playerId_ = engine::Settings::GetString(PLAYGAMES_PLAYER_ID, "");
  playerKey_ = engine::Settings::GetString(PLAYGAMES_PLAYER_KEY, "");
  // Id and key count only as a pair. If either one is missing, both are made anew and stored, and
  // the installation continues as a new account.
  if (!playerId_.empty() && !playerKey_.empty()) return;
  playerId_ = engine::EntropyHex(8, engine::EntropyUse::Identifier);
  playerKey_ = engine::EntropyHex(16);
  engine::Settings::SetString(PLAYGAMES_PLAYER_ID, playerId_);
  engine::Settings::SetString(PLAYGAMES_PLAYER_KEY, playerKey_);
}

void LocalPlayGamesClient::Authenticate(AuthenticateCallback done) {
  EnsureAccount();
  // A new sign-in replaces the session; the old token is not sent with it.
  token_.clear();
  // The shown name takes the first six characters of the id: "a1b2c3d4" becomes "Player a1b2c3".
  const nlohmann::json request = {
      {"playerId", playerId_}, {"key", playerKey_}, {"displayName", "Player " + playerId_.substr(0, 6)}};
  const bool sent = Send("/signin", Body{.text = request.dump()}, [this, done](const engine::WebRequest& answer) {
    const bool accepted = Accepted(answer);
    const auto body = ReadPlayGamesAnswer<PlayGamesSignIn>(answer.text());
    // A 2xx answer without a token also counts as a failure, because an empty token would leave
    // the client signed out after reporting success.
    if (!accepted || body.token.empty()) {
      if (done) done(false, "Sign-in failed: " + Reason(answer));
      return;
    }
    token_ = body.token;
    displayName_ = body.displayName;
    if (done) done(true, "Signed in as " + displayName_);
  });
  if (!sent && done) done(false, "Sign-in failed: no web system");
}

void LocalPlayGamesClient::SignOut() {
  // Sent before the token is cleared, since SendSigned needs it for the header. The session ends
  // locally whatever the service answers.
  SendSigned("/signout", Body{.text = "{}"}, [](const engine::WebRequest&) {});
  token_.clear();
  displayName_.clear();
}

// -----------------------------------------------------------------------------------------
// Reports
// -----------------------------------------------------------------------------------------

void LocalPlayGamesClient::WhenSignedIn(std::function<void(bool signedIn)> then) {
  if (!token_.empty()) {
    then(true);
    return;
  }
  // Of three reports made in a row while signed out, the first brings the queue to one and starts
  // the sign-in; the next two find it at two and three and just wait.
  afterSignIn_.push_back(std::move(then));
  // The reports of one level end share one sign-in.
  if (afterSignIn_.size() > 1) return;
  Authenticate([this](bool success, const std::string&) {
    std::vector<std::function<void(bool)>> waiting;
    // The queue is emptied before the calls run, so one that queues a new call starts a fresh
    // sign-in and does not change the list being walked. A failed sign-in reaches each waiting
    // call as false.
    waiting.swap(afterSignIn_);
    for (auto& call : waiting) call(success);
  });
}

void LocalPlayGamesClient::Report(const std::string& path, const std::string& body, ReportCallback done) {
  // A level end reports whether or not a play-games page was opened in this run, so the
  // installation's account signs in by itself first, as the service's own client does.
  WhenSignedIn([this, path, body, done](bool signedIn) {
    // A failed sign-in and a request that could not be sent both leave sent false, so done is
    // called from one place only, either here or in the answer.
    const bool sent = signedIn && SendSigned(path, Body{.text = body}, [this, done](const engine::WebRequest& answer) {
      const bool accepted = Accepted(answer);
      if (done) done(accepted);
    });
    if (!sent && done) done(false);
  });
}

void LocalPlayGamesClient::ReportScore(const std::string& leaderboardID, std::int64_t score, ReportCallback done) {
  // For the id "abc" and a score of 1200 this posts {"score":1200} to /leaderboards/abc/scores.
  Report("/leaderboards/" + engine::PercentEncoded(leaderboardID) + "/scores", nlohmann::json{{"score", score}}.dump(),
         std::move(done));
}

void LocalPlayGamesClient::ReportProgress(const std::string& achievmentID, double progress, ReportCallback done) {
  Report("/achievements/" + engine::PercentEncoded(achievmentID) + "/progress", nlohmann::json{{"progress", progress}}.dump(),
         std::move(done));
}

void LocalPlayGamesClient::IncrementAchievement(const std::string& achievmentID, int steps, ReportCallback done) {
  Report("/achievements/" + engine::PercentEncoded(achievmentID) + "/increment", nlohmann::json{{"steps", steps}}.dump(),
         std::move(done));
}

// -----------------------------------------------------------------------------------------
// Pages
// -----------------------------------------------------------------------------------------

void LocalPlayGamesClient::ShowPage(const std::string& path, const std::string& title,
                                    std::function<std::vector<std::string>(const std::string&)> lines) {
  // Unlike a report, a page does not start a sign-in. Once the request is sent, the overlay
  // appears only when the answer arrives, with either the lines or the reason for the refusal.
  const bool sent = SendSigned(path, std::nullopt, [this, title, lines](const engine::WebRequest& answer) {
    if (Accepted(answer)) {
      overlay_.Show(title, lines(answer.text()));
    } else {
      overlay_.Show(title, {"Cannot be shown now: " + Reason(answer)});
    }
  });
  if (!sent) overlay_.Show(title, {"Sign in to see this page"});
}

void LocalPlayGamesClient::ShowLeaderboardUI() { ShowPage("/leaderboards", "Leaderboards", LeaderboardLines); }

void LocalPlayGamesClient::ShowAchievementsUI() { ShowPage("/achievements", "Achievements", AchievementLines); }

// -----------------------------------------------------------------------------------------
// Saved games
// -----------------------------------------------------------------------------------------

engine::SavedGameClient* LocalPlayGamesClient::SavedGames() {
  // Null unless saved games were enabled in Initialize and a session is open. A pointer obtained
  // earlier stays usable after the session ends, but its calls then answer NotSignedIn.
  return configuration_.savedGames && IsAuthenticated() ? this : nullptr;
}

void LocalPlayGamesClient::Open(const std::string& name, OpenCallback done) {
  const bool sent = SendSigned("/savedgames/" + engine::PercentEncoded(name), std::nullopt,
                               [this, name, done](const engine::WebRequest& answer) {
                                 // Called for its effect on the session; the status handed to the
                                 // caller comes from StatusOf.
                                 Accepted(answer);
                                 if (done) done(StatusOf(answer), SavedGameOf(ReadPlayGamesAnswer<PlayGamesSavedGame>(answer.text()), name));
                               });
  if (!sent && done) done(engine::SavedGameStatus::NotSignedIn, engine::SavedGame{.name = name});
}

void LocalPlayGamesClient::Read(const engine::SavedGame& game, ReadCallback done) {
  const bool sent =
      SendSigned("/savedgames/" + engine::PercentEncoded(game.name) + "/data", std::nullopt, [this, done](const engine::WebRequest& answer) {
        const bool accepted = Accepted(answer);
        const auto bytes = answer.bytes();
        // The body of a refused answer is withheld, so an error text cannot be taken for game
        // data.
        if (done) done(StatusOf(answer), accepted ? std::vector<std::uint8_t>(bytes.begin(), bytes.end())
                                                  : std::vector<std::uint8_t>{});
      });
  if (!sent && done) done(engine::SavedGameStatus::NotSignedIn, {});
}

void LocalPlayGamesClient::Commit(const engine::SavedGame& game, const engine::SavedGameUpdate& update,
                                  const std::vector<std::uint8_t>& data, CommitCallback done) {
  std::string path = "/savedgames/" + engine::PercentEncoded(game.name) + "?baseRevision=" + std::to_string(game.revision) +
                     "&savedAt=" + std::to_string(options_.nowMs());
  if (update.description) path += "&description=" + engine::PercentEncoded(*update.description);
  // Built from the whole range, so zero bytes in the data are kept.
  const Body body{.text = std::string(data.begin(), data.end()), .contentType = "application/octet-stream"};
  const bool sent = SendSigned(path, body, [this, game, done](const engine::WebRequest& answer) {
    Accepted(answer);
    const auto kept = ReadPlayGamesAnswer<PlayGamesSavedGame>(answer.text());
    engine::SavedGameStatus status = StatusOf(answer);
    // A commit that lost is still a 2xx answer. With "kept" at "stored", Success turns into
    // KeptMoreRecent and the caller gets the metadata from the answer; on a ServiceError it gets
    // back the game it passed in.
    if (status == engine::SavedGameStatus::Success && kept.kept == "stored") {
      status = engine::SavedGameStatus::KeptMoreRecent;
    }
    if (done) done(status, status == engine::SavedGameStatus::ServiceError ? game : SavedGameOf(kept, game.name));
  });
  if (!sent && done) done(engine::SavedGameStatus::NotSignedIn, game);
}
