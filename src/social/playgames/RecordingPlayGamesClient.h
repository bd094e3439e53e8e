#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/playgames/PlayGamesClient.h"
#include "platform/playgames/SavedGameClient.h"

/// Implements: a play-games client that keeps every call in order, sends nothing and answers
/// as told. Answers wait until DeliverAnswers, as the service's would wait for a later frame.
/// Serves tests, and the level-end pages' tests that only look at the reports.
class RecordingPlayGamesClient : public engine::PlayGamesClient, public engine::SavedGameClient {
 public:
  struct Report {
    enum class Kind { Score, Progress, Increment };
    Kind kind = Kind::Score;
    std::string id;
    /// The score, the progress in percent or the steps.
    double value = 0.0;
  };
  struct CommitCall {
    engine::SavedGame game;
    engine::SavedGameUpdate update;
    std::vector<std::uint8_t> data;
  };

  // How the client answers.
  bool authenticates = true;
  bool signedInBefore = false;
  std::string authenticateMessage = "signed in";
  engine::SavedGameStatus openStatus = engine::SavedGameStatus::Success;
  engine::SavedGameStatus readStatus = engine::SavedGameStatus::Success;
  /// The saved games' payload on the service; a commit replaces it.
  std::vector<std::uint8_t> cloudData;

  void Initialize(const engine::PlayGamesConfiguration& configuration) override;
  void SetDebugLog(bool enabled) override;
  void Authenticate(AuthenticateCallback done) override;
  bool IsAuthenticated() const override { return authenticated_; }
  bool HasSignedInBefore() const override { return signedInBefore; }
  void SignOut() override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void ReportScore(const std::string& leaderboardID, std::int64_t score, ReportCallback done) override;
  void ReportProgress(const std::string& achievmentID, double progress, ReportCallback done) override;
  void IncrementAchievement(const std::string& achievmentID, int steps, ReportCallback done) override;
  engine::SavedGameClient* SavedGames() override { return authenticated_ ? this : nullptr; }

  void Open(const std::string& name, OpenCallback done) override;
  void Read(const engine::SavedGame& game, ReadCallback done) override;
  void Commit(const engine::SavedGame& game, const engine::SavedGameUpdate& update, const std::vector<std::uint8_t>& data,
              CommitCallback done) override;

  /// Runs the waiting answers, and those they lead to, in order.
  void DeliverAnswers();

  /// Every call by name, with its main argument where it has one ("ReportScore(id,77)").
  const std::vector<std::string>& calls() const { return calls_; }
  int Count(const std::string& call) const;
  const std::vector<Report>& reports() const { return reports_; }
  /// The achievement ids reported as progress, in order.
  std::vector<std::string> achievements() const;
  const std::vector<CommitCall>& commits() const { return commits_; }
  void Clear();

 private:
  void Answer(std::function<void()> answer);

  bool authenticated_ = false;
  std::vector<std::string> calls_;
  std::vector<Report> reports_;
  std::vector<CommitCall> commits_;
  std::vector<std::function<void()>> answers_;
};
