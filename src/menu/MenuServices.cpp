/*
 * Forwards menu requests to the service hub when there is one, and writes the gold total into a
 * label. The label needs no hub, only the game's own state.
 */
#include "menu/MenuServices.h"

#include "platform/ui/Text.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"

namespace menu_services {

void ShowLeaderboard() {
  if (PluginManager::Instance) PluginManager::Instance->ShowLeaderboard();
}

void ShowAchievements() {
  if (PluginManager::Instance) PluginManager::Instance->ShowAcheivments();
}

void ShowTotalGold(engine::Text* label) {
  if (label) label->SetText(std::to_string(StaticClass::GetTotalGold()));
}

}  // namespace menu_services
