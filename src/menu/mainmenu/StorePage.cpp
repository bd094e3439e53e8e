/*
 * Shows the store page and hands over to the gold page or the menu. It registers itself in Awake,
 * so the gold page can find it and switch its buttons off and on.
 */
#include "menu/mainmenu/StorePage.h"

#include "menu/MenuServices.h"
#include "menu/mainmenu/PageButtonsScaleIn.h"
#include "platform/core/GameObject.h"

void StorePage::Awake() { _instance = this; }

void StorePage::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void StorePage::OnEnable() {
  PageButtonsScaleIn(allBtns);
  menu_services::ShowTotalGold(totalGoldText);
  menu_services::ReportPage("store_page");
}

void StorePage::Store_FreeGold_Click() {
  menu_services::ShowRewardedVideo(RewardType_Korvane::Coins);
  menu_services::ReportPage("store_page_watchvideo");
}

void StorePage::Store_TotalGold_Click() {
  // The buttons stay off while the gold page is open; its back click calls StorePageAllButtnsOn to
  // restore them.
  StorePageAllButtnsOff();
  Show(shopPage, true);
  menu_services::ReportPage("store_page_packs");
}

void StorePage::StorePage_Close_Click() {
  Show(menuPage, true);
  gameObject().SetActive(false);
  menu_services::ReportPage("store_page_close");
}

void StorePage::StorePageAllButtnsOff() {
  for (engine::GameObject* button : allBtns) Show(button, false);
}

void StorePage::StorePageAllButtnsOn() {
  for (engine::GameObject* button : allBtns) Show(button, true);
}
