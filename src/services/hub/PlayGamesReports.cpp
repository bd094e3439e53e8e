/*
 * Sends sign-ins through the current account, with the sign-in type naming what follows, and
 * reports straight to the client. No state is kept between calls.
 */
#include "services/hub/PlayGamesReports.h"

#include "platform/playgames/PlayGamesClient.h"
#include "services/playgames/PlayGamesAccount.h"

void PlayGamesReports::ShowLeaderboard() {
  if (PlayGamesAccount* account = PlayGamesAccount::Current()) account->SignIn(SignInType::LEADERBOARD);
}

void PlayGamesReports::ShowAcheivments() {
  if (PlayGamesAccount* account = PlayGamesAccount::Current()) account->SignIn(SignInType::ACHEIVMENTS);
}

void PlayGamesReports::GoogleSignIn() {
  PlayGamesAccount* account = PlayGamesAccount::Current();
  if (!account) return;
  // The account is asked at every call, so the toggle also follows a sign-in or sign-out made
  // elsewhere.
  if (account->IsSignedIn()) {
    account->Logout();
  } else {
    account->SignIn(SignInType::NONE);
  }
}

void PlayGamesReports::GoogleSignInOnStart() {
  if (PlayGamesAccount* account = PlayGamesAccount::Current()) account->SignIn(SignInType::NONE);
}

void PlayGamesReports::PushScoreToLeaderboard(const std::string& id, std::int64_t score, bool online) {
  // The null last argument means no callback is given, so the outcome of a report is not seen
  // here.
  if (engine::PlayGamesClient* client = engine::PlayGamesClient::Current(); client && online) {
    client->ReportScore(id, score, nullptr);
  }
}

void PlayGamesReports::UnlockAchievment(const std::string& id, bool online) {
  if (engine::PlayGamesClient* client = engine::PlayGamesClient::Current(); client && online) {
    client->ReportProgress(id, 100.0, nullptr);
  }
}
