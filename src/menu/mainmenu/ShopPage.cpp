/*
 * Runs the gold page on top of whichever page opened it. Opening hides the store's buttons and
 * grows its own; a purchase only requests a video. Going back returns the buttons to each host
 * that exists and rewrites its gold label, since the total may have changed meanwhile.
 */
#include "menu/mainmenu/ShopPage.h"

#include <string>

#include "menu/garage/UpgradeManager.h"
#include "menu/mainmenu/MenuPageAnimation.h"
#include "menu/MenuServices.h"
#include "menu/mainmenu/PageButtonsScaleIn.h"
#include "menu/mainmenu/StorePage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void ShopPage::OnEnable() {
  if (StorePage::_instance) StorePage::_instance->StorePageAllButtnsOff();
  PageButtonsScaleIn(allBtns);
  menu_services::ReportPage("unlock_pack_page");
}

void ShopPage::Start() {
  _instance = this;
  menu_services::ShowTotalGold(totalGoldText);
}

void ShopPage::OnDestroy() {
  // Cleared only while it still points here, so a page that registered later keeps its entry.
  if (_instance == this) _instance = nullptr;
}

void ShopPage::ShopPage_Buy_Click(int num) {
  // Any other number is logged and refused before a video is requested.
  if (num != kFreeGoldPack) {
    engine::Debug::LogError("ShopPage: no pack " + std::to_string(num) + " on sale");
    return;
  }
  menu_services::ShowRewardedVideo(RewardType_Korvane::Coins);
  menu_services::ReportPage("pack_page_watchvideo");
}

void ShopPage::ShopPage_Back_Click() {
  if (StorePage* store = StorePage::_instance) {
    store->StorePageAllButtnsOn();
    menu_services::ShowTotalGold(store->totalGoldText);
  }
  if (MenuPageAnimation* menu = MenuPageAnimation::Instance) {
    menu->OnAllMenuButtons();
    menu_services::ShowTotalGold(menu->totalGoldText);
  }
  if (UpgradeManager* garage = UpgradeManager::Instance) {
    garage->OnAllUpgradePageButtons();
    menu_services::ShowTotalGold(garage->totalGoldText);
    garage->CheckLockStatus();
  }
  gameObject().SetActive(false);
  menu_services::ReportPage("packs_page_back");
}
