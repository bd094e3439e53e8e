/*
 * Decides on entry whether the menu runs at all. With the tutorial pending, Awake only names the
 * run's scene and shows the loading page; otherwise it publishes Instance and applies the stored
 * sound choice. Start then hides the pages and, unless the tutorial is pending, opens the first
 * one.
 */
#include "menu/mainmenu/MenuManager.h"

#include "menu/mainmenu/WelcomeBonusPageAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

bool TutorialPending() { return StoredFlag::IsFalse(StaticClass::TutorialCompleted()); }

}  // namespace

void MenuManager::Awake() {
  if (TutorialPending()) {
    // The menu means nothing before the first run has taught the controls.
    StaticClass::sceneNameToLoad = StaticClass::GamePlayScene;
    if (loadingPage) loadingPage->SetActive(true);
    return;
  }
  Instance = this;
  if (engine::Settings::HasKey(StaticClass::SoundStatus)) {
    if (soundManager) soundManager->SetActive(StoredFlag::IsTrue(engine::Settings::GetString(StaticClass::SoundStatus)));
  } else {
    // With no choice stored yet, sound counts as on and the music object keeps its scene state.
    engine::Settings::SetString(StaticClass::SoundStatus, StoredFlag::kTrue);
  }
}

void MenuManager::Start() {
  for (engine::GameObject* page : allPages) {
    if (page) page->SetActive(false);
  }
  // Tested again because the early return in Awake does not keep Start from running; after a
  // redirect no page may open.
  if (!TutorialPending()) {
    if (welcomeBonusPage && !WelcomeBonusPageAnimation::Claimed()) {
      welcomeBonusPage->SetActive(true);
    } else if (!allPages.empty() && allPages[0]) {
      allPages[0]->SetActive(true);
    }
  }
  if (PluginManager::Instance) PluginManager::Instance->RequestRewardedVideoAd();
}

void MenuManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MenuManager::ShowPage(int index) {
  if (index < 0 || index >= static_cast<int>(allPages.size()) || !allPages[static_cast<std::size_t>(index)]) return;
  allPages[static_cast<std::size_t>(index)]->SetActive(true);
}
