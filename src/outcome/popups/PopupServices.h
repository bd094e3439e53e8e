#pragma once

#include <string>

#include "services/ads/RewardType_Korvane.h"

/// The popups' calls into the service hub; each does nothing while the hub is absent.
namespace popup_services {

/// Reports a page event by name.
void ReportPage(const std::string& name);
/// Asks for a rewarded video; its reward arrives later through the reward router, and only
/// when the video is watched to its end.
void ShowRewardedVideo(RewardType_Korvane purpose);

}  // namespace popup_services
