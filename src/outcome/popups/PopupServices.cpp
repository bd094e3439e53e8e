/*
 * Forwards the popups' page events and video requests to PluginManager, dropping them silently
 * while it has no instance.
 */
#include "outcome/popups/PopupServices.h"

#include "services/hub/PluginManager.h"

namespace popup_services {

void ReportPage(const std::string& name) {
  if (PluginManager::Instance) PluginManager::Instance->SetReachedPage(name);
}

void ShowRewardedVideo(RewardType_Korvane purpose) {
  if (PluginManager::Instance) PluginManager::Instance->ShowRewardedVideoAd(purpose);
}

}  // namespace popup_services
