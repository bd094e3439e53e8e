#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "social/playgames/PlayGamesClient.h"

/// Implements: a play-games client that keeps every report in order and sends nothing; it
/// stands in for the service until a real one is connected, and serves tests.
class RecordingPlayGamesClient : public PlayGamesClient {
 public:
  struct Report {
    enum class Kind { Score, Progress };
    Kind kind = Kind::Score;
    std::string id;
    /// The score, or the progress in percent.
    double value = 0.0;
  };

  void ReportScore(const std::string& leaderboardID, std::int64_t score) override;
  void ReportProgress(const std::string& achievmentID, double progress) override;

  const std::vector<Report>& reports() const { return reports_; }
  /// The achievement ids reported, in order.
  std::vector<std::string> achievements() const;
  void Clear() { reports_.clear(); }

 private:
  std::vector<Report> reports_;
};
