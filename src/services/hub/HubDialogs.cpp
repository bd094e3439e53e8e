/*
 * Shows the hub's prompts and opens store pages through static functions that keep no state of
 * their own. The overloads that take a level number check the configuration, then hand over to the
 * plain overload, which shows the prompt whatever the level. Answers return through the bridge's
 * hubFlows hooks: ConnectBridgeFlows fills them with lambdas that find PluginManager::Instance
 * when called, and the hub forwards to ExitPage or OnPromoCodeSuccess here.
 */
#include "services/hub/HubDialogs.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "services/config/ServerDataHandler.h"
#include "services/dialogs/ExitGamePage.h"
#include "services/hub/PluginManager.h"
#include "services/native/HubToast.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameDataHandler.h"
#include "state/StaticClass.h"

namespace {

// The package or publisher name is appended directly, so each prefix must end exactly where its
// value begins.
constexpr const char* kStorePage = "market://details?id=";
constexpr const char* kStoreSearch = "market://search?q=pub:";

// An absent list and an empty one both give false. With levels {3, 7}, level 7 passes and level 5
// does not.
bool Lists(const std::optional<std::vector<int>>& levels, int levelNumber) {
  return levels && std::find(levels->begin(), levels->end(), levelNumber) != levels->end();
}

}  // namespace

void HubDialogs::ConnectBridgeFlows() {
  // The hooks reach whichever hub exists when the answer comes, so one set earlier (by an
  // earlier hub, or a recorder put in its place) is as good and is kept.
  KorvaneLibHandler_Korvane::HubFlows& flows = KorvaneLibHandler_Korvane::hubFlows;
  // Each hook is tested by itself, so one that is already set does not keep the other from being
  // filled.
  if (!flows.ExitPage) {
    flows.ExitPage = [] {
      if (PluginManager::Instance) PluginManager::Instance->ExitPage();
    };
  }
  if (!flows.OnPromoCodeSuccess) {
    flows.OnPromoCodeSuccess = [](int gift) {
      if (PluginManager::Instance) PluginManager::Instance->OnPromoCodeSuccess(gift);
    };
  }
}

// -----------------------------------------------------------------------------------------
// Share prompt
// -----------------------------------------------------------------------------------------

void HubDialogs::ShowSharePopUp() {
  const BaseData* base = ServerDataHandler::Base();
  KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance;
  if (!base || !bridge) return;
  // A configuration without a message still brings up the dialog, with an empty text.
  bridge->ShowAlertDialog(base->SharePopUp.message.value_or(""), "Share", "Cancel", NativeDialogType::SHAREPOPUP);
}

void HubDialogs::ShowSharePopUp(int levelNumber) {
  const BaseData* base = ServerDataHandler::Base();
  if (base && Lists(base->SharePopUp.levelNumbers, levelNumber)) ShowSharePopUp();
}

// -----------------------------------------------------------------------------------------
// Rate prompt
// -----------------------------------------------------------------------------------------

void HubDialogs::ShowRatePopUp() {
  KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance;
  // The configuration only has to be present here; isEnabled and the level list are checked by the
  // overload below.
  if (!ServerDataHandler::Base() || !bridge) return;
  bridge->ShowAlertDialog("Please Rate this game", "Rate US", "Cancel", NativeDialogType::RATEPOPUP);
}

void HubDialogs::ShowRatePopUp(int levelNumber) {
  const BaseData* base = ServerDataHandler::Base();
  // The null test must come first, because the later conditions read through base.
  if (!base || !base->RatePopUp.isEnabled || !Lists(base->RatePopUp.levelNumbers, levelNumber)) return;
  const GameDataHandler* data = GameDataHandler::Instance;
  // Without loaded game data the rated state is unknown, so no prompt appears. This reads the flag
  // in the game data, while IsRated looks for a settings key.
  if (!data || !data->GameData || data->GameData->isRated) return;
  ShowRatePopUp();
}

// Only opens the page; nothing is recorded as rated here.
void HubDialogs::RateUS() { engine::Device::OpenURL(kStorePage + engine::Device::appIdentifier()); }

bool HubDialogs::IsRated() { return engine::Settings::HasKey(GameConstants_Korvane::RATED); }

// -----------------------------------------------------------------------------------------
// Promotion code
// -----------------------------------------------------------------------------------------

void HubDialogs::ShowPromoPage(const std::string& message, const std::string& positive,
                                  const std::string& negative) {
  if (KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance) {
    bridge->ShowAlertPromoCode(message, positive, negative, NativeDialogType::PROMOPAGE);
  }
}

void HubDialogs::OnPromoCodeSuccess(int gift) {
  StaticClass::AddGold(gift, false);
  ShowHubToast("Promo Code Applied Successfully..!");
}

// -----------------------------------------------------------------------------------------
// Ways out and other games
// -----------------------------------------------------------------------------------------

void HubDialogs::ExitPage() {
  // The two steps are independent: a scene without an exit page still has its side icon switched
  // off.
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMoreGamesSideOff();
  if (ExitGamePage::Instance) ExitGamePage::Instance->gameObject().SetActive(true);
}

void HubDialogs::MoreGames() {
  const ServerDataHandler* holder = ServerDataHandler::Instance;
  if (!holder || !holder->CommonData || !holder->CommonData->MoreGames) return;
  // The dot alone decides: "com.example.game" opens a details page, "ExampleStudio" a publisher
  // search.
  const std::string& link = *holder->CommonData->MoreGames;
  // A dotted name is a package; anything else names the publisher.
  engine::Device::OpenURL((link.find('.') != std::string::npos ? kStorePage : kStoreSearch) + link);
}
