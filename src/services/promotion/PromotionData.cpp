/*
 * Gives the promotion code one place to ask about the game record, the hub and installed apps, and
 * to build file paths. Each query checks its service's Instance first, so callers get null or
 * false instead of a crash.
 */
#include "services/promotion/PromotionData.h"

#include "platform/device/Device.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "state/GameDataHandler.h"

namespace promotion_services {

// The pointer leads into the handler's own record; fetch it again for each use instead of keeping
// it.
const GameData* LocalGameData() {
  GameDataHandler* handler = GameDataHandler::Instance;
  return handler && handler->GameData ? &*handler->GameData : nullptr;
}

bool HubOnline() { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }

bool IsPortrait() { return PluginManager::Instance && PluginManager::Instance->isPotraitGame; }

bool IsInstalled(const std::string& packageId) {
  return KorvaneLibHandler_Korvane::Instance && KorvaneLibHandler_Korvane::Instance->IsGameAlreadyInstalled(packageId);
}

void OpenStorePage(const std::string& packageId) { engine::Device::OpenURL(std::string(kStorePage) + packageId); }

std::string DataFile(std::string_view name) { return engine::Device::persistentDataPath() + std::string(name); }

// Index 2 gives "/AD2.jpg" here and "/AD2_I.png" in IconPath.
std::string PicturePath(int index) { return DataFile("/AD" + std::to_string(index) + ".jpg"); }

std::string IconPath(int index) { return DataFile("/AD" + std::to_string(index) + "_I.png"); }

}  // namespace promotion_services
