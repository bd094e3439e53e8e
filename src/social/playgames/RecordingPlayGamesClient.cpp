#include "social/playgames/RecordingPlayGamesClient.h"

void RecordingPlayGamesClient::ReportScore(const std::string& leaderboardID, std::int64_t score) {
  reports_.push_back({.kind = Report::Kind::Score, .id = leaderboardID, .value = static_cast<double>(score)});
}

void RecordingPlayGamesClient::ReportProgress(const std::string& achievmentID, double progress) {
  reports_.push_back({.kind = Report::Kind::Progress, .id = achievmentID, .value = progress});
}

std::vector<std::string> RecordingPlayGamesClient::achievements() const {
  std::vector<std::string> ids;
  for (const Report& report : reports_) {
    if (report.kind == Report::Kind::Progress) ids.push_back(report.id);
  }
  return ids;
}
