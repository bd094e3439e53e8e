/*
 * Runs the main menu's front page: its entrance, its buttons and the gift offered on some visits.
 * Start shows the gold, flies the buttons in and counts the visit, which decides whether the gift
 * button works. A gift press only requests a video; the connection made in Awake brings the result
 * back to Menu_GiftBox_Success, which opens the claim page. Presses that leave the scene go
 * through LoadScene, while the others open pages or hand over to the services.
 */
#include "menu/mainmenu/MenuPageAnimation.h"

#include "animation/ButtonJumpAnimation.h"
#include "menu/mainmenu/MenuManager.h"
#include "menu/MenuServices.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/hub/PluginManager.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

constexpr int kGiftPage = 4;
// Every third menu visit offers the gift.
constexpr int kGiftEvery = 3;
// A fresh install counts from here, so its first visit offers the gift.
constexpr int kFirstMenuCount = 2;

// Positions are indexes into allBtns, so reordering that list changes which buttons grow and which
// slide.
bool GrowsIn(int position) { return position == 0 || position == 6 || position == 8 || position == 9; }

}  // namespace

void MenuPageAnimation::Awake() {
  Instance = this;
  giftConnection_ = BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::MenuGiftBox, [this] { Menu_GiftBox_Success(); });
}

void MenuPageAnimation::OnEnable() {
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMenuAdIcon();
}

void MenuPageAnimation::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MenuPageAnimation::Start() {
  menu_services::ShowTotalGold(totalGoldText);
  FlyIn();
  GiftCheck();
  Show(languageChangePage, false);
  menu_services::ReportPage("menu_page");
}

void MenuPageAnimation::FlyIn() {
  for (std::size_t i = 0; i < allBtns.size(); ++i) {
    if (!allBtns[i]) continue;
    // The delay follows the list position, and the two kinds step differently: button 6 grows in
    // after 0.6 s, button 5 slides in after 0.75 s. An empty entry keeps its place in the timing.
    const int a = static_cast<int>(i);
    if (GrowsIn(a)) {
      engine::Tween::ScaleFrom(allBtns[i], {.from = engine::Vector3::zero(),
                                            .time = 0.25f,
                                            .delay = 0.1f * static_cast<float>(a),
                                            .ease = engine::EaseType::easeOutBounce,
                                            .decoration = true});
    } else {
      engine::Tween::MoveFrom(allBtns[i], {.from = {0.0f, -50.0f, 0.0f},
                                           .axes = engine::Axes::y,
                                           .time = 0.25f,
                                           .delay = 0.15f * static_cast<float>(a),
                                           .ease = engine::EaseType::easeInOutBack,
                                           .decoration = true});
    }
  }
}

void MenuPageAnimation::GiftCheck() {
  if (!engine::Settings::HasKey(StaticClass::MenuGiftReady)) engine::Settings::SetString(StaticClass::MenuGiftReady, StoredFlag::kFalse);
  if (!engine::Settings::HasKey(StaticClass::InMenuCount)) engine::Settings::SetInt(StaticClass::InMenuCount, kFirstMenuCount);
  // A gift already on offer stops the count until Menu_GiftBox_Success stores false, so an untaken
  // gift carries over to later visits.
  if (!StoredFlag::IsFalse(engine::Settings::GetString(StaticClass::MenuGiftReady))) return;

  const int count = engine::Settings::GetInt(StaticClass::InMenuCount) + 1;
  engine::Settings::SetInt(StaticClass::InMenuCount, count);
  // A fresh install stores 2, counts to 3 and offers the gift; once that is taken, counts 4 and 5
  // offer none and 6 does.
  if (count % kGiftEvery == 0) {
    engine::Settings::SetString(StaticClass::MenuGiftReady, StoredFlag::kTrue);
    SetGiftReady(true);
  } else {
    SetGiftReady(false);
  }
}

void MenuPageAnimation::SetGiftReady(bool ready) {
  if (!menu_Gift_Button) return;
  menu_Gift_Button->SetInteractable(ready);
  if (auto* jump = menu_Gift_Button->GetComponent<ButtonJumpAnimation>()) jump->SetEnabled(ready);
}

void MenuPageAnimation::LoadScene(const char* scene) {
  MenuManager* menu = MenuManager::Instance;
  if (menu && menu->soundManager && menu->soundManager->activeSelf()) menu->soundManager->SetActive(false);
  // The name has to be set before the loading page appears, since showing that page loads whatever
  // scene is named here.
  StaticClass::sceneNameToLoad = scene;
  if (menu) Show(menu->loadingPage, true);
}

void MenuPageAnimation::Menu_Start_Click() {
  LoadScene("GamePlayScene");
  menu_services::ReportPage("menu_page_play");
}

void MenuPageAnimation::Menu_TrainSelection_Click() {
  LoadScene("UpgradeScene");
  menu_services::ReportPage("menu_page_upgrade");
}

void MenuPageAnimation::Menu_GiftBox_Click() {
  menu_services::ShowRewardedVideo(RewardType_Korvane::MenuGiftBox);
  menu_services::ReportPage("menu_page_watchvideo");
}

void MenuPageAnimation::Menu_GiftBox_Success() {
  // Clearing the flag lets the next visit count again, and disabling the button keeps this visit
  // to one gift.
  engine::Settings::SetString(StaticClass::MenuGiftReady, StoredFlag::kFalse);
  SetGiftReady(false);
  if (MenuManager::Instance) MenuManager::Instance->ShowPage(kGiftPage);
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMoreGamesSideOff();
  menu_services::ReportPage("menu_page_watchvideo_success");
}

// These open the play-games pages through a sign-in, then report their page.
void MenuPageAnimation::Menu_Achievements_Click() {
  menu_services::ShowAchievements();
  menu_services::ReportPage("menu_page_achievements");
}

void MenuPageAnimation::Menu_Leaderboards_Click() {
  menu_services::ShowLeaderboard();
  menu_services::ReportPage("menu_leaderboard_clicked");
}

void MenuPageAnimation::Menu_Rate_Click() {
  if (PluginManager::Instance) PluginManager::Instance->RateUS();
  menu_services::ReportPage("menu_page_rate");
}

void MenuPageAnimation::Menu_MoreGames_Click() {
  if (PluginManager::Instance) PluginManager::Instance->MoreGames();
  menu_services::ReportPage("menu_page_mg");
}

void MenuPageAnimation::Menu_StorePage_Click() {
  Show(storePage, true);
  // Hides the whole page, so showing it again runs OnEnable and brings the ad icon back.
  gameObject().SetActive(false);
  menu_services::ReportPage("menu_page_store");
}

void MenuPageAnimation::Menu_TotalGold_Click() {
  // Only the buttons are hidden here, not the page object, and OnAllMenuButtons brings them back.
  for (engine::GameObject* button : allBtns) Show(button, false);
  Show(shopPage, true);
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMoreGamesSideOff();
  menu_services::ReportPage("menu_page_packs");
}

void MenuPageAnimation::Menu_LanguageChange_Click() {
  Show(languageChangePage, true);
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMoreGamesSideOff();
}

// Undoes the hiding done by Menu_TotalGold_Click. It leaves shopPage as it is, so closing that
// page is up to the caller.
void MenuPageAnimation::OnAllMenuButtons() {
  for (engine::GameObject* button : allBtns) Show(button, true);
}
