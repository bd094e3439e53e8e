/*
 * Turns the service's answers into what the client hands on: saved-game metadata, and the text
 * lines of the two pages. An unreadable answer gives an empty record, so a page then shows its
 * placeholder line.
 */
#include "social/playgames/PlayGamesAnswers.h"

#include "social/playgames/GPGSIds.h"

#include <algorithm>

engine::SavedGame SavedGameOf(const PlayGamesSavedGame& answer, const std::string& name) {
  return engine::SavedGame{.name = answer.name.empty() ? name : answer.name,
                   .revision = answer.revision,
                   .lastSavedMs = answer.lastSavedMs,
                   .description = answer.description};
}

std::vector<std::string> LeaderboardLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const auto& board : ReadPlayGamesAnswer<PlayGamesLeaderboards>(text).leaderboards) {
    for (const auto& entry : board.scores) {
      lines.push_back(std::to_string(entry.rank) + ". " + entry.displayName + "   " + std::to_string(entry.score));
    }
    if (board.player) {
      lines.push_back("You: rank " + std::to_string(board.player->rank) + ", best " +
                      std::to_string(board.player->score));
    }
  }
  // Reached with no lines only when no board had a score or a place for the player.
  if (lines.empty()) lines.push_back("No scores yet");
  return lines;
}

std::vector<std::string> AchievementLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const auto& entry : ReadPlayGamesAnswer<PlayGamesAchievements>(text).achievements) {
    // Clamped before the cast, which drops the fraction: 99.9 shows as 99% and 130 as 100%. Only
    // the unlocked flag, not a full percentage, brings up "unlocked".
    const int percent = static_cast<int>(std::clamp(entry.progress, 0.0f, 100.0f));
    lines.push_back(std::string(AchievementTitle(entry.id)) + "   " +
                    (entry.unlocked ? std::string("unlocked") : std::to_string(percent) + "%"));
  }
  if (lines.empty()) lines.push_back("No achievements yet");
  return lines;
}
