#pragma once

#include <cstdint>
#include <string>

/// The play-games service as the game reports to it: the best-distance leaderboard and the
/// achievements. One client serves the whole app run; the service hub forwards to it.
class PlayGamesClient {
 public:
  virtual ~PlayGamesClient() = default;

  virtual void ReportScore(const std::string& leaderboardID, std::int64_t score) = 0;
  /// progress in percent; 100 unlocks the achievement.
  virtual void ReportProgress(const std::string& achievmentID, double progress) = 0;

  /// The client in use, or null while there is none. Not owned.
  static PlayGamesClient* Current();
  /// Makes client the one in use (null: none); the caller keeps it alive while it is in use.
  static void Use(PlayGamesClient* client);
};
