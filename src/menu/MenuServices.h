#pragma once

#include <string>

#include "outcome/popups/PopupServices.h"

namespace engine {
class Text;
}

/// The menu pages' calls into the service hub; each does nothing while the hub is absent.
namespace menu_services {

// Page events and rewarded videos go to the hub as the popups' do.
using popup_services::ReportPage;
using popup_services::ShowRewardedVideo;
/// Signs in to the play-games service, then opens its leaderboards page.
void ShowLeaderboard();
/// Signs in to the play-games service, then opens its achievements page.
void ShowAchievements();
/// Writes the stored gold total into label (null: nothing).
void ShowTotalGold(engine::Text* label);

}  // namespace menu_services
