#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "services/config/JsonFields.h"
#include "platform/playgames/SavedGame.h"

// The play-games service's answers as records. The service is outside input: a missing key or
// a value of another type leaves its field at its initial value, and an answer that is not a
// JSON object reads as the empty record, so no answer can stop the game.

struct PlayGamesError {
  std::string error;
};

struct PlayGamesSignIn {
  std::string token;
  std::string displayName;
};

/// A saved game's metadata; "kept" is "stored" when a commit lost to a more recent copy.
struct PlayGamesSavedGame {
  std::string name;
  std::int64_t revision = 0;
  std::int64_t lastSavedMs = 0;
  std::string description;
  std::string kept;
};

struct PlayGamesScore {
  int rank = 0;
  std::string displayName;
  std::int64_t score = 0;
};

struct PlayGamesLeaderboard {
  std::vector<PlayGamesScore> scores;
  /// The player's own place; absent when the player has no score there.
  std::optional<PlayGamesScore> player;
};

struct PlayGamesLeaderboards {
  std::vector<PlayGamesLeaderboard> leaderboards;
};

struct PlayGamesAchievement {
  std::string id;
  bool unlocked = false;
  /// Percent, 0 to 100.
  float progress = 0.0f;
};

struct PlayGamesAchievements {
  std::vector<PlayGamesAchievement> achievements;
};

constexpr auto JsonFieldsOf(const PlayGamesError*) { return std::tuple{engine::JsonField{"error", &PlayGamesError::error}}; }

constexpr auto JsonFieldsOf(const PlayGamesSignIn*) {
  return std::tuple{engine::JsonField{"token", &PlayGamesSignIn::token},
                    engine::JsonField{"displayName", &PlayGamesSignIn::displayName}};
}

constexpr auto JsonFieldsOf(const PlayGamesSavedGame*) {
  return std::tuple{engine::JsonField{"name", &PlayGamesSavedGame::name},
                    engine::JsonField{"revision", &PlayGamesSavedGame::revision},
                    engine::JsonField{"lastSavedMs", &PlayGamesSavedGame::lastSavedMs},
                    engine::JsonField{"description", &PlayGamesSavedGame::description},
                    engine::JsonField{"kept", &PlayGamesSavedGame::kept}};
}

constexpr auto JsonFieldsOf(const PlayGamesScore*) {
  return std::tuple{engine::JsonField{"rank", &PlayGamesScore::rank},
                    engine::JsonField{"displayName", &PlayGamesScore::displayName},
                    engine::JsonField{"score", &PlayGamesScore::score}};
}

constexpr auto JsonFieldsOf(const PlayGamesLeaderboard*) {
  return std::tuple{engine::JsonField{"scores", &PlayGamesLeaderboard::scores},
                    engine::JsonField{"player", &PlayGamesLeaderboard::player}};
}

constexpr auto JsonFieldsOf(const PlayGamesLeaderboards*) {
  return std::tuple{engine::JsonField{"leaderboards", &PlayGamesLeaderboards::leaderboards}};
}

constexpr auto JsonFieldsOf(const PlayGamesAchievement*) {
  return std::tuple{engine::JsonField{"id", &PlayGamesAchievement::id},
                    engine::JsonField{"unlocked", &PlayGamesAchievement::unlocked},
                    engine::JsonField{"progress", &PlayGamesAchievement::progress}};
}

constexpr auto JsonFieldsOf(const PlayGamesAchievements*) {
  return std::tuple{engine::JsonField{"achievements", &PlayGamesAchievements::achievements}};
}

/// An answer's text as a record; the empty record when it is not a JSON object.
template <engine::JsonRecordType Record>
Record ReadPlayGamesAnswer(std::string_view text) {
  Record record{};
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (answer.is_object()) engine::json_fields::ReadFields(answer, record, "Play games answer");
  return record;
}

/// The saved game an answer describes; name stands in when the answer names none.
engine::SavedGame SavedGameOf(const PlayGamesSavedGame& answer, const std::string& name);
/// The leaderboards page: one line per listed score and one for the player's own.
std::vector<std::string> LeaderboardLines(std::string_view text);
/// The achievements page: one line per achievement, its title and its progress or "unlocked".
std::vector<std::string> AchievementLines(std::string_view text);
