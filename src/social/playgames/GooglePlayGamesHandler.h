#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/playgames/SavedGame.h"
#include "services/playgames/PlayGamesAccount.h"
#include "services/playgames/SignInType.h"

namespace engine {
class PlayGamesClient;
class SavedGameClient;
}  // namespace engine

/// The game's side of the play-games service: sign-in with its follow-up (the leaderboards or
/// achievements page, or the cloud copy of the game data), score and achievement reports, and
/// the cloud sync. Works through the client in use (PlayGamesClient::Current); the service hub
/// forwards the game's requests to it as the registered PlayGamesAccount. One per app run, on
/// the start scene's service object.
class GooglePlayGamesHandler : public engine::Component, public PlayGamesAccount {
 public:
  static inline GooglePlayGamesHandler* Instance = nullptr;
  /// The saved game that holds the cloud copy of the game data.
  static constexpr const char* kSavedGameName = "GameName";

  /// The cloud sync has finished, whether it got the cloud copy or not.
  bool isInitialized = false;
  SignInType signInType = SignInType::NONE;
  /// Result of the last sign-in; cleared by Logout.
  bool isSignIn = false;
  /// The saved game opened for the cloud sync.
  std::optional<engine::SavedGame> game;
  /// The saved-game client of the cloud sync; null until a game was opened.
  engine::SavedGameClient* savedGameClient = nullptr;

  /// Signs in (again, also when signed in), then acts by type once it succeeds. Offline only a
  /// toast, and only for a sign-in the player asked for (type other than NONE).
  void SignIn(SignInType type) override;
  bool IsSignedIn() const override { return isSignIn; }
  void Initialize(SignInType type) { SignIn(type); }
  // Reports are sent only while online; their results are not used and offline ones are lost.
  void ReportScore(const std::string& leaderboardID, std::int64_t score);
  void ReportProgress(const std::string& achievmentID, double progress);
  void IncrementAchievement(const std::string& achievmentID, int steps);
  /// Starts start-up's cloud sync (a CLOUD_DATA sign-in) when online and the player's account
  /// signs in by itself, having signed in on this installation before; cloudSyncFinished
  /// follows. False, and nothing follows, when it does not start.
  bool SyncCloudDataAtStart() override;
  /// Opens the saved game filename to settle the local and the cloud copy of the game data.
  void OpenSavedGames(const std::string& filename);
  void Logout() override;

  // Answers of the client.
  void OnAuthenticated(bool success, const std::string& message);
  void OnSavedGameOpened(engine::SavedGameStatus status, const engine::SavedGame& metadata);
  void OnSavedGameDataRead(engine::SavedGameStatus status, const std::vector<std::uint8_t>& bytes);

  /// Raised when a cloud-data sign-in has run its course (isInitialized is then true): the
  /// start-up goes on to the main scene from here.
  engine::Signal<>& cloudSyncFinished() override { return cloudSyncFinished_; }

  /// The game data's JSON text as the cloud copy stores it, one byte per character; a
  /// character outside ASCII becomes '?'.
  static std::vector<std::uint8_t> ToAsciiBytes(const std::string& text);
  /// The cloud copy's bytes as text; a byte outside ASCII reads as '?'.
  static std::string FromAsciiBytes(const std::vector<std::uint8_t>& bytes);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static bool Online();
  void Authenticate(engine::PlayGamesClient& client);
  void SettleGameData(const std::string& cloudText);
  void Upload();
  void FinishCloudSync();

  engine::Signal<> cloudSyncFinished_;
  engine::ScopedConnection accountRegistration_;
};
