/*
 * Writes each request down as text, reports and commits also as structured records, and queues the
 * replies as closures. No callback runs inside the call that asked for it; DeliverAnswers runs
 * them later. The answers to Authenticate, Open and Read take the public settings as they stand at
 * delivery, so a test may still change them after the call. Several closures hold this, so the
 * client must outlive their delivery.
 */
#include "social/playgames/RecordingPlayGamesClient.h"

#include <algorithm>
#include <utility>

void RecordingPlayGamesClient::Initialize(const engine::PlayGamesConfiguration& configuration) {
  calls_.push_back(std::string("Initialize(") + (configuration.savedGames ? "savedGames" : "") + ")");
}

void RecordingPlayGamesClient::SetDebugLog(bool enabled) {
  calls_.push_back(std::string("SetDebugLog(") + (enabled ? "true" : "false") + ")");
}

void RecordingPlayGamesClient::Authenticate(AuthenticateCallback done) {
  calls_.push_back("Authenticate");
  // Queued even without a callback, because the answer also changes the sign-in state. That state
  // is set first, so the callback already sees the new IsAuthenticated and SavedGames.
  Answer([this, done = std::move(done)] {
    authenticated_ = authenticates;
    if (done) done(authenticates, authenticateMessage);
  });
}

void RecordingPlayGamesClient::SignOut() {
  calls_.push_back("SignOut");
  authenticated_ = false;
}

void RecordingPlayGamesClient::ShowLeaderboardUI() { calls_.push_back("ShowLeaderboardUI"); }

void RecordingPlayGamesClient::ShowAchievementsUI() { calls_.push_back("ShowAchievementsUI"); }

void RecordingPlayGamesClient::ReportScore(const std::string& leaderboardID, std::int64_t score, ReportCallback done) {
  calls_.push_back("ReportScore(" + leaderboardID + "," + std::to_string(score) + ")");
  // A double holds whole numbers exactly only up to 2^53; the text in calls_ keeps every digit of
  // a larger score.
  reports_.push_back({.kind = Report::Kind::Score, .id = leaderboardID, .value = static_cast<double>(score)});
  if (done) Answer([done = std::move(done)] { done(true); });
}

void RecordingPlayGamesClient::ReportProgress(const std::string& achievmentID, double progress, ReportCallback done) {
  // The text drops the fraction, so 99.9 is logged as 99 while the report below keeps 99.9.
  calls_.push_back("ReportProgress(" + achievmentID + "," + std::to_string(static_cast<int>(progress)) + ")");
  reports_.push_back({.kind = Report::Kind::Progress, .id = achievmentID, .value = progress});
  if (done) Answer([done = std::move(done)] { done(true); });
}

void RecordingPlayGamesClient::IncrementAchievement(const std::string& achievmentID, int steps, ReportCallback done) {
  calls_.push_back("IncrementAchievement(" + achievmentID + "," + std::to_string(steps) + ")");
  reports_.push_back({.kind = Report::Kind::Increment, .id = achievmentID, .value = static_cast<double>(steps)});
  if (done) Answer([done = std::move(done)] { done(true); });
}

void RecordingPlayGamesClient::Open(const std::string& name, OpenCallback done) {
  calls_.push_back("Open(" + name + ")");
  // The name is copied because the caller's string may be gone by delivery. The callback gets a
  // game with revision 1 even when openStatus is a failure.
  Answer([this, name, done = std::move(done)] {
    if (done) done(openStatus, engine::SavedGame{.name = name, .revision = 1});
  });
}

void RecordingPlayGamesClient::Read(const engine::SavedGame& game, ReadCallback done) {
  calls_.push_back("Read(" + game.name + ")");
  Answer([this, done = std::move(done)] {
    // cloudData is copied at delivery, so a Commit made between this Read and DeliverAnswers is
    // what the reader receives. Any status but Success comes with no bytes.
    if (done) done(readStatus, readStatus == engine::SavedGameStatus::Success ? cloudData : std::vector<std::uint8_t>{});
  });
}

void RecordingPlayGamesClient::Commit(const engine::SavedGame& game, const engine::SavedGameUpdate& update,
                                      const std::vector<std::uint8_t>& data, CommitCallback done) {
  calls_.push_back("Commit(" + game.name + ")");
  commits_.push_back({.game = game, .update = update, .data = data});
  // Takes effect at once, before the answer is delivered. The answer hands back the game as it was
  // passed in, with its revision unchanged.
  cloudData = data;
  Answer([game, done = std::move(done)] {
    if (done) done(engine::SavedGameStatus::Success, game);
  });
}

void RecordingPlayGamesClient::Answer(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

void RecordingPlayGamesClient::DeliverAnswers() {
  while (!answers_.empty()) {
    // Taken out of the queue before it runs, because an answer may queue another one and the
    // vector could then move its elements under the running function. The loop goes on until the
    // queue is empty, so a chain of answers that always asks again would never end.
    auto answer = std::move(answers_.front());
    answers_.erase(answers_.begin());
    answer();
  }
}

// Compares the whole text: "ReportScore" does not match an entry "ReportScore(id,77)".
int RecordingPlayGamesClient::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

std::vector<std::string> RecordingPlayGamesClient::achievements() const {
  std::vector<std::string> ids;
  for (const Report& report : reports_) {
    if (report.kind == Report::Kind::Progress) ids.push_back(report.id);
  }
  return ids;
}

// Waiting answers are dropped too, so their callbacks never run. The sign-in state, cloudData and
// the answer settings stay as they are.
void RecordingPlayGamesClient::Clear() {
  calls_.clear();
  reports_.clear();
  commits_.clear();
  answers_.clear();
}
