#pragma once

#include <cstdint>
#include <string>

/// The hub's play-games share: the menu's leaderboard and achievement buttons and the sign-in
/// toggle go to the registered account (PlayGamesAccount::Current) and do nothing without
/// one; score and achievement reports go straight to the client in use, online only, so that
/// scenes and tools made without the start scene's account report as well.
class PlayGamesReports {
 public:
  /// Signs in, then opens the leaderboards page.
  static void ShowLeaderboard();
  /// Signs in, then opens the achievements page.
  static void ShowAcheivments();
  /// Signs out when signed in, else signs in with no follow-up.
  static void GoogleSignIn();
  /// A sign-in with no follow-up.
  static void GoogleSignInOnStart();
  /// Dropped, not queued, while offline or without a client.
  static void PushScoreToLeaderboard(const std::string& id, std::int64_t score, bool online);
  /// Progress 100 for the achievement id; dropped the same way.
  static void UnlockAchievment(const std::string& id, bool online);
};
