#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tambrel_server {

/// The play-games stand-in's records: players, best scores per leaderboard, achievements and
/// saved games, each kind in one JSON file under the data folder ("players.json",
/// "leaderboards.json", "achievements.json", "savedgames.json"), replaced atomically after every
/// change. Sessions live in memory only: a restarted stand-in asks everyone to sign in again.
/// Every operation may be called from any thread.
class PlayGamesStore {
 public:
  static constexpr std::size_t kMaxSavedGameBytes = std::size_t{3} << 20;

  struct AchievementState {
    double progress = 0.0;
    bool unlocked = false;
    /// True only for the report that unlocked it.
    bool newlyUnlocked = false;
  };
  struct SavedGameCopy {
    std::int64_t revision = 0;
    /// The device's time of saving, as it said.
    std::int64_t lastSavedMs = 0;
    std::string description;
    std::string data;
    /// For a commit: whether the incoming copy was kept (else the stored, newer revision).
    bool keptIncoming = true;
  };

  /// Reads the files found in dataDir (made when missing). A file that cannot be read is
  /// moved aside as "<file>.damaged" and its kind starts empty.
  explicit PlayGamesStore(std::filesystem::path dataDir);

  /// A new session token for the player; a player id seen for the first time is registered with
  /// this key. nullopt with a reason when the key is not the registered one.
  std::optional<std::string> SignIn(const std::string& playerId, const std::string& key,
                                    const std::string& displayName, std::string* error);
  /// The player of a live session, or nullopt.
  std::optional<std::string> PlayerOf(const std::string& token) const;
  void SignOut(const std::string& token);

  /// Keeps the better of score and the player's best; answers the best.
  std::int64_t SubmitScore(const std::string& leaderboardId, const std::string& playerId, std::int64_t score);
  /// Every leaderboard: its top entries by score, and the asking player's own entry.
  nlohmann::json Leaderboards(const std::string& playerId, std::size_t top) const;

  /// Raises the progress in percent (never lowers it); 100 unlocks, once.
  AchievementState ReportProgress(const std::string& achievementId, const std::string& playerId, double progress);
  /// Adds steps; an achievement has 100 steps, so each step is one percent.
  AchievementState Increment(const std::string& achievementId, const std::string& playerId, int steps);
  nlohmann::json Achievements(const std::string& playerId) const;

  /// The player's saved game name; a never-committed one at revision 0.
  SavedGameCopy Open(const std::string& playerId, const std::string& name) const;
  /// Keeps the incoming copy when it was made from the stored revision, which it then replaces
  /// as the next revision; otherwise the stored copy stays. savedAtMs, the device's time of
  /// saving, is kept for showing only. Answers the copy kept.
  SavedGameCopy Commit(const std::string& playerId, const std::string& name, std::int64_t baseRevision,
                       std::int64_t savedAtMs, const std::optional<std::string>& description, std::string data);

 private:
  struct Player {
    std::string displayName;
    std::string salt;
    std::string keyHash;
  };

  nlohmann::json Load(const std::string& file) const;
  /// Writes doc as file (lock held).
  void Save(const std::string& file, const nlohmann::json& doc) const;
  SavedGameCopy CopyOf(const std::string& playerId, const std::string& name) const;
  AchievementState Raise(const std::string& achievementId, const std::string& playerId, double progress,
                         int steps);

  std::filesystem::path dir_;
  mutable std::mutex mutex_;
  std::map<std::string, Player> players_;
  nlohmann::json leaderboards_;
  nlohmann::json achievements_;
  nlohmann::json savedGames_;
  std::map<std::string, std::string> sessions_;
};

}  // namespace tambrel_server
