#pragma once

#include <string_view>

/// The play-games console's identifiers of the leaderboard and the achievements.
struct GPGSIds {
  static constexpr const char* leaderboard_best_score = "CgkIq4mT1cAVEAIQAQ";
  static constexpr const char* achievement_first_rider = "CgkIq4mT1cAVEAIQAg";
  static constexpr const char* achievement_achiver = "CgkIq4mT1cAVEAIQAw";
  static constexpr const char* achievement_right_on_time = "CgkIq4mT1cAVEAIQBA";
  static constexpr const char* achievement_raising_star = "CgkIq4mT1cAVEAIQBQ";
  static constexpr const char* achievement_fast_enough = "CgkIq4mT1cAVEAIQBg";
  static constexpr const char* achievement_the_unstoppable = "CgkIq4mT1cAVEAIQBw";
  static constexpr const char* achievement_rail_conqueror = "CgkIq4mT1cAVEAIQCA";
  static constexpr const char* achievement_fastest_driver = "CgkIq4mT1cAVEAIQCQ";
  static constexpr const char* achievement_master_of_the_tracks = "CgkIq4mT1cAVEAIQCg";
  static constexpr const char* achievement_rising_storm = "CgkIq4mT1cAVEAIQCw";
};

/// The titles the console gives the achievements, as the service's own page shows them.
struct GPGSTitle {
  const char* id;
  const char* title;
};
inline constexpr GPGSTitle kAchievementTitles[] = {
    {GPGSIds::achievement_first_rider, "First Rider"},
    {GPGSIds::achievement_achiver, "Achiever"},
    {GPGSIds::achievement_right_on_time, "Right On Time"},
    {GPGSIds::achievement_raising_star, "Raising Star"},
    {GPGSIds::achievement_fast_enough, "Fast Enough"},
    {GPGSIds::achievement_the_unstoppable, "The Unstoppable"},
    {GPGSIds::achievement_rail_conqueror, "Rail Conqueror"},
    {GPGSIds::achievement_fastest_driver, "Fastest Driver"},
    {GPGSIds::achievement_master_of_the_tracks, "Master Of The Tracks"},
    {GPGSIds::achievement_rising_storm, "Rising Storm"},
};

/// The title of an achievement's identifier; the identifier itself when the console gives none.
constexpr std::string_view AchievementTitle(std::string_view id) {
  for (const GPGSTitle& entry : kAchievementTitles) {
    if (id == entry.id) return entry.title;
  }
  return id;
}
