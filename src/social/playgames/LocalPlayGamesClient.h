#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/playgames/PlayGamesClient.h"
#include "social/playgames/PlayGamesOverlay.h"
#include "platform/playgames/SavedGameClient.h"

namespace engine {
class WebRequest;
}

/// Implements: the play-games service of the desktop game, served by the play-games stand-in
/// of the local server (routes in docs/playgames.md).
/// - The local player is an account of this installation: an id and a key made at the first
///   sign-in and kept in the settings store. The service hands out a session token at sign-in;
///   every other request carries it, and a refused token ends the session.
/// - Requests go through the engine's web system; answers come on the main thread. A request
///   that cannot be sent (nobody signed in, no web system) is answered at once; a report made
///   while nobody is signed in signs the account in first.
/// - The leaderboards and achievements pages are a PlayGamesOverlay filled from the service.
/// - Saved-game commits name the revision they were made from and carry the clock's time,
///   which the service keeps for showing.
/// Install it with PlayGamesClient::Use. Answers that arrive after it is destroyed are dropped.
class LocalPlayGamesClient : public engine::PlayGamesClient, public engine::SavedGameClient {
 public:
  /// Stored string setting with the local server's address ("http://127.0.0.1:8765").
  static constexpr const char* PLAYGAMES_SERVER = "PLAYGAMES_SERVER";
  static constexpr const char* kDefaultServer = "http://127.0.0.1:8765";
  /// Stored string settings holding this installation's account.
  static constexpr const char* PLAYGAMES_PLAYER_ID = "PLAYGAMES_PLAYER_ID";
  static constexpr const char* PLAYGAMES_PLAYER_KEY = "PLAYGAMES_PLAYER_KEY";

  struct Options {
    std::string serverUrl = kDefaultServer;
    /// Milliseconds since 1970; the device's clock when empty.
    std::function<std::int64_t()> nowMs;
    /// Seconds a request may take.
    float timeoutSeconds = 10.0f;
  };
  /// The server address from the settings store (the default when absent or empty).
  static Options FromSettings();

  explicit LocalPlayGamesClient(Options options);
  LocalPlayGamesClient(const LocalPlayGamesClient&) = delete;
  LocalPlayGamesClient& operator=(const LocalPlayGamesClient&) = delete;
  ~LocalPlayGamesClient() override;

  void Initialize(const engine::PlayGamesConfiguration& configuration) override;
  void SetDebugLog(bool enabled) override { debugLog_ = enabled; }
  void Authenticate(AuthenticateCallback done) override;
  bool IsAuthenticated() const override { return !token_.empty(); }
  /// True once this installation has an account in the settings store.
  bool HasSignedInBefore() const override;
  void SignOut() override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void ReportScore(const std::string& leaderboardID, std::int64_t score, ReportCallback done) override;
  void ReportProgress(const std::string& achievmentID, double progress, ReportCallback done) override;
  void IncrementAchievement(const std::string& achievmentID, int steps, ReportCallback done) override;
  engine::SavedGameClient* SavedGames() override;

  void Open(const std::string& name, OpenCallback done) override;
  void Read(const engine::SavedGame& game, ReadCallback done) override;
  void Commit(const engine::SavedGame& game, const engine::SavedGameUpdate& update, const std::vector<std::uint8_t>& data,
              CommitCallback done) override;

  /// The name the service knows the player by; empty until signed in.
  const std::string& displayName() const { return displayName_; }
  const PlayGamesOverlay& overlay() const { return overlay_; }

 private:
  using Answer = std::function<void(const engine::WebRequest&)>;

  struct Body {
    std::string text;
    std::string contentType = "application/json";
  };
  /// Sends a request to path, a POST with a body, else a GET. False (nothing sent) without a
  /// web system.
  bool Send(const std::string& path, const std::optional<Body>& body, Answer answer);
  /// The same for the signed-in player; false (nothing sent) while nobody is signed in.
  bool SendSigned(const std::string& path, const std::optional<Body>& body, Answer answer);
  /// Runs then once signed in: at once with a session, else after a sign-in of this
  /// installation's account (false when it failed).
  void WhenSignedIn(std::function<void(bool signedIn)> then);
  void Report(const std::string& path, const std::string& body, ReportCallback done);
  void ShowPage(const std::string& path, const std::string& title,
                std::function<std::vector<std::string>(const std::string& answer)> lines);
  /// True for a 2xx answer; a refused token also ends the session.
  bool Accepted(const engine::WebRequest& request);
  void EnsureAccount();

  Options options_;
  engine::PlayGamesConfiguration configuration_;
  bool debugLog_ = false;
  std::string playerId_;
  std::string playerKey_;
  std::string token_;
  std::string displayName_;
  PlayGamesOverlay overlay_;
  /// Calls waiting for the sign-in on its way.
  std::vector<std::function<void(bool)>> afterSignIn_;
  /// Answers check it before touching the client, which may be gone by then.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
