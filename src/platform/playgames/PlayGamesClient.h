#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SavedGameClient;

/// Options of the play-games client; a default-made one is the default configuration.
struct PlayGamesConfiguration {
  /// Whether the saved games of the player are offered (SavedGames non-null once signed in).
  bool savedGames = true;
};

/// The play-games service as the game uses it: the local player's sign-in, the leaderboard and
/// achievements pages, score and achievement reports and the saved games. One client serves the
/// whole app run. Answers arrive on the main thread, in a later frame unless the request could
/// not be sent at all; an empty callback is not called.
class PlayGamesClient {
 public:
  using AuthenticateCallback = std::function<void(bool success, const std::string& message)>;
  using ReportCallback = std::function<void(bool success)>;

  virtual ~PlayGamesClient() = default;

  /// Sets the client up afresh with configuration; a session already open stays open.
  virtual void Initialize(const PlayGamesConfiguration& configuration) = 0;
  /// With the debug log on, every request and its answer are written to the log.
  virtual void SetDebugLog(bool enabled) = 0;
  /// Makes this client the engine's play-games platform (the one Current answers).
  void Activate() { Use(this); }
  /// Signs the local player in (again, when already signed in).
  virtual void Authenticate(AuthenticateCallback done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;
  /// Whether the local player signed in on this installation before, so that a sign-in asks
  /// the player nothing (the service's automatic sign-in).
  virtual bool HasSignedInBefore() const = 0;

  /// The service's own leaderboards page, over the game.
  virtual void ShowLeaderboardUI() = 0;
  /// The service's own achievements page, over the game.
  virtual void ShowAchievementsUI() = 0;

  virtual void ReportScore(const std::string& leaderboardID, std::int64_t score, ReportCallback done) = 0;
  /// progress in percent; 100 unlocks the achievement.
  virtual void ReportProgress(const std::string& achievmentID, double progress, ReportCallback done) = 0;
  virtual void IncrementAchievement(const std::string& achievmentID, int steps, ReportCallback done) = 0;

  /// The saved games of the signed-in player; null while nobody is signed in or when the
  /// configuration leaves them out. Lives as long as the client.
  virtual SavedGameClient* SavedGames() = 0;

  /// The client in use, or null while there is none. Not owned.
  static PlayGamesClient* Current();
  /// Makes client the one in use (null: none); the caller keeps it alive while it is in use.
  static void Use(PlayGamesClient* client);
};

}  // namespace engine
