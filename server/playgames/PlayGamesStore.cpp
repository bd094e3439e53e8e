/*
 * Keeps players, scores, achievements and saved games in memory and rewrites the matching JSON
 * file after a change, so lookups are answered without touching the disk. The constructor loads
 * the four documents; after that the public methods share one mutex, which CopyOf and Save expect
 * their caller to hold already. SignIn turns a player id and key into a token, and PlayerOf turns
 * the token back into the id. The other methods take that id as given and do not look it up in the
 * player list first. A failed write is only logged, so memory then stays ahead of the file.
 */
#include "playgames/PlayGamesStore.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <system_error>
#include <vector>

#include "Sha256.h"
#include "platform/serialization/AtomicFile.h"
#include "platform/serialization/Base64.h"
#include "platform/device/EntropyHex.h"

namespace tambrel_server {
namespace {

// These names tie the constructor's Load to the later Save of the same kind. After a rename, Load
// would find no file and that kind would start empty.
constexpr const char* kPlayersFile = "players.json";
constexpr const char* kLeaderboardsFile = "leaderboards.json";
constexpr const char* kAchievementsFile = "achievements.json";
constexpr const char* kSavedGamesFile = "savedgames.json";
// Saved games of many players add up; the bound only stops a runaway file filling memory.
constexpr std::size_t kLargestFile = std::size_t{1} << 30;

// Wall-clock milliseconds since the Unix epoch, used to stamp unlocks. The clock can be set back,
// so two stamps need not follow the order of events.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Runs without the lock, since no other thread can hold the object yet. The error code keeps a
// folder that cannot be created from throwing here.
PlayGamesStore::PlayGamesStore(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const nlohmann::json players = Load(kPlayersFile);
  for (const auto& [id, record] : players.items()) {
    // Players are copied into typed records, while the other three kinds stay JSON documents that
    // are changed in place and saved whole. A field missing from a player's record becomes an
    // empty string.
    players_[id] = Player{.displayName = record.value("displayName", std::string()),
                          .salt = record.value("salt", std::string()),
                          .keyHash = record.value("keyHash", std::string())};
  }
  leaderboards_ = Load(kLeaderboardsFile);
  achievements_ = Load(kAchievementsFile);
  savedGames_ = Load(kSavedGamesFile);
}

nlohmann::json PlayGamesStore::Load(const std::string& file) const {
  const std::filesystem::path path = dir_ / file;
  std::error_code ec;
  // A missing file is the normal first start, so it gives an empty object and nothing is logged or
  // moved.
  if (!std::filesystem::exists(path, ec)) return nlohmann::json::object();
  const auto bytes = engine::AtomicFile::Read(path, kLargestFile);
  // With exceptions switched off, broken JSON parses to a discarded value, and a failed read gives
  // null. Neither is an object, so both take the same path below as a file holding, say, an array.
  nlohmann::json doc = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false) : nlohmann::json();
  if (doc.is_object()) return doc;
  // Starting empty would overwrite the damaged file at the next change; keep it for a look.
  std::filesystem::rename(path, path.string() + ".damaged", ec);
  std::cerr << "play-games stand-in: " << path << " is not a JSON object; moved aside\n";
  return nlohmann::json::object();
}

// Returns nothing, so callers carry on as if the change were stored. The document is written
// whole, which means a later successful save of the same kind also brings in a change that failed
// to reach the disk.
void PlayGamesStore::Save(const std::string& file, const nlohmann::json& doc) const {
  std::string error;
  if (!engine::AtomicFile::Write(dir_ / file, doc.dump(1), &error)) {
    std::cerr << "play-games stand-in: cannot save " << (dir_ / file) << ": " << error << "\n";
  }
}

// -----------------------------------------------------------------------------------------
// Players and sessions
// -----------------------------------------------------------------------------------------

std::optional<std::string> PlayGamesStore::SignIn(const std::string& playerId, const std::string& key,
                                                   const std::string& displayName, std::string* error) {
  std::lock_guard lock(mutex_);
  // Three outcomes: an unknown id is registered with this key, a known id with another key is
  // refused before anything changes, and a known id with its own key takes over the display name
  // given now.
  auto found = players_.find(playerId);
  if (found == players_.end()) {
    // The salt is drawn once, at registration, and stored beside the hash. Later sign-ins must
    // join salt, colon and key in exactly this order, or no stored hash would match again.
    const std::string salt = engine::EntropyHex(16);
    found = players_.emplace(playerId, Player{.displayName = displayName, .salt = salt,
                                              .keyHash = Sha256Hex(salt + ":" + key)})
                .first;
  } else if (!SameDigest(found->second.keyHash, Sha256Hex(found->second.salt + ":" + key))) {
    if (error) *error = "wrong key for this player";
    return std::nullopt;
  } else {
    found->second.displayName = displayName;
  }
  // The file is rebuilt from the map on every successful sign-in, because even a returning player
  // may have brought a new display name.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [id, player] : players_) {
    doc[id] = {{"displayName", player.displayName}, {"salt", player.salt}, {"keyHash", player.keyHash}};
  }
  Save(kPlayersFile, doc);
  // Earlier tokens of the player stay in the map, so several devices can be signed in at once,
  // each ending its own session through SignOut.
  std::string token = engine::EntropyHex(24);
  sessions_[token] = playerId;
  return token;
}

// Returns the id by value, so the answer stays usable after the lock is released, even if another
// thread signs the session out.
std::optional<std::string> PlayGamesStore::PlayerOf(const std::string& token) const {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(token);
  if (found == sessions_.end()) return std::nullopt;
  return found->second;
}

void PlayGamesStore::SignOut(const std::string& token) {
  std::lock_guard lock(mutex_);
  // Erasing an unknown token does nothing, so signing out twice is harmless.
  sessions_.erase(token);
}

// -----------------------------------------------------------------------------------------
// Leaderboards
// -----------------------------------------------------------------------------------------

std::int64_t PlayGamesStore::SubmitScore(const std::string& leaderboardId, const std::string& playerId,
                                         std::int64_t score) {
  std::lock_guard lock(mutex_);
  // Indexing creates the board and the player's entry when they are absent; a new entry is null
  // until a score is assigned.
  nlohmann::json& entry = leaderboards_[leaderboardId][playerId];
  // Null is not an integer, so a first score is taken even when it is negative. With a best of 70,
  // submitting 70 or 50 answers 70 and skips the write, while 90 replaces it and is saved.
  if (entry.is_number_integer() && entry.get<std::int64_t>() >= score) return entry.get<std::int64_t>();
  entry = score;
  Save(kLeaderboardsFile, leaderboards_);
  return score;
}

nlohmann::json PlayGamesStore::Leaderboards(const std::string& playerId, std::size_t top) const {
  std::lock_guard lock(mutex_);
  nlohmann::json boards = nlohmann::json::array();
  for (const auto& [boardId, scores] : leaderboards_.items()) {
    std::vector<std::pair<std::string, std::int64_t>> ranked;
    for (const auto& [id, score] : scores.items()) ranked.emplace_back(id, score.get<std::int64_t>());
    // Equal scores keep the order of the JSON object, which is sorted by player id, so ties come
    // out the same on each call. Ranks are positions: scores 90, 70 and 70 get ranks 1, 2 and 3,
    // not a shared 2.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    nlohmann::json board = {{"id", boardId}, {"scores", nlohmann::json::array()}};
    // Walks the whole ranking, not just the top, since the asking player may stand far below it.
    // Someone without a score on this board gets no "player" field.
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      const auto player = players_.find(ranked[i].first);
      nlohmann::json entry = {{"rank", i + 1},
                              {"playerId", ranked[i].first},
                              {"displayName", player == players_.end() ? ranked[i].first : player->second.displayName},
                              {"score", ranked[i].second}};
      // This copy has to come before the push below, which moves the entry away.
      if (ranked[i].first == playerId) board["player"] = entry;
      if (i < top) board["scores"].push_back(std::move(entry));
    }
    boards.push_back(std::move(board));
  }
  return boards;
}

// -----------------------------------------------------------------------------------------
// Achievements
// -----------------------------------------------------------------------------------------

PlayGamesStore::AchievementState PlayGamesStore::ReportProgress(const std::string& achievementId,
                                                                const std::string& playerId, double progress) {
  // Zero steps leave the step count as it is, so only the reported percentage can raise the
  // progress.
  return Raise(achievementId, playerId, progress, 0);
}

PlayGamesStore::AchievementState PlayGamesStore::Increment(const std::string& achievementId,
                                                           const std::string& playerId, int steps) {
  return Raise(achievementId, playerId, 0.0, steps);
}

PlayGamesStore::AchievementState PlayGamesStore::Raise(const std::string& achievementId, const std::string& playerId,
                                                       double progress, int steps) {
  std::lock_guard lock(mutex_);
  // Unlike the leaderboards, this document is keyed by player first, so Achievements can list one
  // player's records directly.
  nlohmann::json& record = achievements_[playerId][achievementId];
  if (!record.is_object()) record = {{"progress", 0.0}, {"steps", 0}, {"unlocked", false}};
  // Clamping the added steps first keeps the sum from overflowing and makes a negative count add
  // nothing. With 30 steps stored, adding 80 gives 110, capped at 100.
  const int allSteps = std::min(record.value("steps", 0) + std::clamp(steps, 0, 100), 100);
  // Steps and reported progress are not added together; the larger one counts. After a report of
  // 45 percent, 10 first steps reach only 10, so progress stays at 45 until the steps pass it.
  const double reached = std::clamp(std::max(progress, static_cast<double>(allSteps)), 0.0, 100.0);
  AchievementState state{.progress = std::max(record.value("progress", 0.0), reached),
                         .unlocked = record.value("unlocked", false)};
  // Must be worked out before the unlocked flag is updated on the next line, or the unlocking
  // report could not be told from later ones.
  state.newlyUnlocked = !state.unlocked && state.progress >= 100.0;
  state.unlocked = state.unlocked || state.newlyUnlocked;
  record["progress"] = state.progress;
  record["steps"] = allSteps;
  record["unlocked"] = state.unlocked;
  // Written only at the moment of unlocking, so later reports leave the first time in place.
  if (state.newlyUnlocked) record["unlockedAtMs"] = NowMs();
  Save(kAchievementsFile, achievements_);
  return state;
}

nlohmann::json PlayGamesStore::Achievements(const std::string& playerId) const {
  std::lock_guard lock(mutex_);
  nlohmann::json list = nlohmann::json::array();
  // Indexing a const JSON object with an absent key is undefined behaviour, so the player must be
  // known to exist before the loop below.
  if (!achievements_.contains(playerId)) return list;
  for (const auto& [id, record] : achievements_[playerId].items()) {
    // Works on a copy, because the id is the key in the store and is added as a field only in the
    // answer.
    nlohmann::json entry = record;
    entry["id"] = id;
    list.push_back(std::move(entry));
  }
  return list;
}

// -----------------------------------------------------------------------------------------
// Saved games
// -----------------------------------------------------------------------------------------

PlayGamesStore::SavedGameCopy PlayGamesStore::Open(const std::string& playerId, const std::string& name) const {
  // The lock is taken here and not in CopyOf, because Commit calls CopyOf while holding the same
  // non-recursive mutex.
  std::lock_guard lock(mutex_);
  return CopyOf(playerId, name);
}

PlayGamesStore::SavedGameCopy PlayGamesStore::CopyOf(const std::string& playerId, const std::string& name) const {
  // A game never committed yields the default copy, whose revision 0 is the base a first commit
  // must name.
  if (!savedGames_.contains(playerId) || !savedGames_[playerId].contains(name)) return {};
  const nlohmann::json& record = savedGames_[playerId][name];
  return SavedGameCopy{.revision = record.value("revision", std::int64_t{0}),
                       .lastSavedMs = record.value("lastSavedMs", std::int64_t{0}),
                       .description = record.value("description", std::string()),
                       .data = engine::Base64Decode(record.value("data", std::string()))};
}

PlayGamesStore::SavedGameCopy PlayGamesStore::Commit(const std::string& playerId, const std::string& name,
                                                     std::int64_t baseRevision, std::int64_t savedAtMs,
                                                     const std::optional<std::string>& description,
                                                     std::string data) {
  std::lock_guard lock(mutex_);
  // Reading the stored copy and replacing it happen under one lock, so two commits from the same
  // base cannot both succeed. If the stored revision is 4 and two devices commit from base 4, the
  // first makes revision 5; the second then finds 4 against 5 and gets revision 5 back.
  SavedGameCopy stored = CopyOf(playerId, name);
  // Another device committed since this copy was opened, or the revision is made up. The
  // device's clock plays no part: a clock set ahead would otherwise win every conflict.
  if (baseRevision != stored.revision) {
    stored.keptIncoming = false;
    return stored;
  }
  // Without a description in the commit, the stored one carries over to the new revision.
  SavedGameCopy kept{.revision = stored.revision + 1,
                     .lastSavedMs = savedAtMs,
                     .description = description.value_or(stored.description),
                     .data = std::move(data)};
  // The data is Base64 in the document because JSON strings must be valid UTF-8, which arbitrary
  // save bytes need not be. CopyOf decodes it again.
  savedGames_[playerId][name] = {{"revision", kept.revision},
                                 {"lastSavedMs", kept.lastSavedMs},
                                 {"description", kept.description},
                                 {"data", engine::Base64Encode(kept.data)}};
  Save(kSavedGamesFile, savedGames_);
  return kept;
}

}  // namespace tambrel_server
