#pragma once

#include <string>

#include "services/ads/RewardType_Korvane.h"

namespace engine {
class Text;
}

/// The menu pages' calls into the service hub; each does nothing while the hub is absent.
namespace menu_services {

/// Reports a page event by name.
void ReportPage(const std::string& name);
/// Asks for a rewarded video; its reward arrives later through the reward router, and only
/// when the video is watched to its end.
void ShowRewardedVideo(RewardType_Korvane purpose);
/// Signs in to the play-games service, then opens its leaderboards page.
void ShowLeaderboard();
/// Signs in to the play-games service, then opens its achievements page.
void ShowAchievements();
/// Writes the stored gold total into label (null: nothing).
void ShowTotalGold(engine::Text* label);

}  // namespace menu_services
