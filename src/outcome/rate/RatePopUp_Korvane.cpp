/*
 * Drives the rate popup from opening to answer. Each time it is enabled it clears the stars left
 * from the last use. EnableRate and EnableThankYou then swap which confirmation button is visible,
 * and pressing either one hides the popup, saves the rated flag and reports the choice to the
 * plugins.
 */
#include "outcome/rate/RatePopUp_Korvane.h"

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "state/GameDataHandler.h"

namespace {

void ReportPage(std::string_view name) {
  if (PluginManager::Instance) PluginManager::Instance->SetReachedPage(name);
}

void MarkRated() {
  // RatePopHandler reads this flag before prompting, so once it is set no later completion count
  // brings the popup up.
  if (GameDataHandler* handler = GameDataHandler::Instance) handler->Change([](GameData& data) { data.isRated = true; });
}

void Hide(engine::GameObject* popup) {
  if (popup) popup->SetActive(false);
}

}  // namespace

void RatePopUp_Korvane::Awake() { Instance = this; }

void RatePopUp_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RatePopUp_Korvane::OnEnable() {
  const ServerDataHandler* server = ServerDataHandler::Instance;
  // While no configuration is loaded the later button stays hidden.
  if (LaterButton) LaterButton->SetActive(server && server->BaseData && server->BaseData->RatePopUp.isNotNowButton);
  FillStars(0);
  selectedStars = 0;
}

void RatePopUp_Korvane::RateButtonClicked(engine::GameObject* popup) {
  Hide(popup);
  MarkRated();
  ReportPage("New_RatePop_Rate_Button_Clicked");
  if (PluginManager::Instance) PluginManager::Instance->RateUS();
}

void RatePopUp_Korvane::ThankYouButtonClicked(engine::GameObject* popup) {
  Hide(popup);
  MarkRated();
  // The toast looks the English wording up in the current language itself.
  if (PluginManager::Instance) PluginManager::Instance->ShowToast("Thank You for Your Feedback");
  ReportPage("New_RatePop_Thankyou_Button_Clicked");
}

void RatePopUp_Korvane::CloseButton(engine::GameObject* popup) {
  Hide(popup);
  // The rated flag is left alone here, so the next listed completion count can prompt again.
  ReportPage("New_RatePop_later_Button_Clicked");
}

void RatePopUp_Korvane::EnableThankYou() {
  if (RateButton) RateButton->SetActive(false);
  if (ThankYouButton) ThankYouButton->SetActive(true);
}

void RatePopUp_Korvane::EnableRate() {
  if (ThankYouButton) ThankYouButton->SetActive(false);
  if (RateButton) RateButton->SetActive(true);
}

void RatePopUp_Korvane::FillStars(int count) {
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    engine::GameObject* star = Stars[i];
    // GetChild(0) needs a child, so empty slots and stars without a picture are skipped.
    if (!star || star->transform().childCount() == 0) continue;
    // A count of 3 switches on indices 0 to 2 and switches off 3 and 4; a count of 0 clears them
    // all.
    star->transform().GetChild(0)->gameObject().SetActive(static_cast<int>(i) < count);
  }
}
