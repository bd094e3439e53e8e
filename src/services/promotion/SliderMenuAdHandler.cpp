/*
 * Draws one promoted game for the side icon and opens the slider page from it. ShowMenuAdIcon
 * checks CanOffer, extends pkgs and picks iconIndex; a click hands that index to the slider, and
 * closing the slider draws again. The item's store button reads pkgs too, so its order matters
 * beyond this class.
 */
#include "services/promotion/SliderMenuAdHandler.h"

#include <algorithm>

#include "localisation/LanguageSelection.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "services/config/CommonData.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/PromotionData.h"
#include "services/promotion/SliderView_Korvane.h"
#include "state/GameData.h"

void SliderMenuAdHandler::Awake() {
  Instance = this;
  languagePageClosed_ = LanguageSelection::closed().Connect([this] {
    if (Instance == this) ShowMoreGamesSideOff();
  });
}

void SliderMenuAdHandler::OnDestroy() {
  languagePageClosed_.Disconnect();
  if (Instance == this) Instance = nullptr;
}

bool SliderMenuAdHandler::CanOffer() {
  const GameData* data = promotion_services::LocalGameData();
  if (!data || !data->miniMoregames) return false;
  const CommonData* common = ServerDataHandler::Common();
  if (promotion_services::HubOnline() && common && common->MiniMoreGames.isEnabled) {
    // With version 5 configured and version 4 stored, nothing is offered while online, yet the
    // stored games are still offered offline.
    return data->miniMoregamesVersion == common->MiniMoreGames.version;
  }
  return !data->miniMoregames->empty();
}

void SliderMenuAdHandler::CollectPackages() {
  // Call only after CanOffer has returned true, as the record and its list are dereferenced
  // unchecked. pkgs is not emptied between calls, so the search keeps repeats out.
  for (const std::string& pkg : *promotion_services::LocalGameData()->miniMoregames) {
    if (!promotion_services::IsInstalled(pkg) && std::find(pkgs.begin(), pkgs.end(), pkg) == pkgs.end()) pkgs.push_back(pkg);
  }
}

void SliderMenuAdHandler::ShowMenuAdIcon() {
  if (!CanOffer()) return;
  CollectPackages();
  if (pkgs.empty()) return;
  iconIndex = engine::Random::Range(0, static_cast<int>(pkgs.size()));
  const auto& games = *promotion_services::LocalGameData()->miniMoregames;
  // Icon files are numbered by place in the full downloaded list, not in pkgs. If the first of
  // three games is installed, pkgs index 0 is the second game and needs icon 1.
  const auto position = std::find(games.begin(), games.end(), pkgs[static_cast<std::size_t>(iconIndex)]) - games.begin();
  if (SliderMenuAdIcon) SliderMenuAdIcon->SetSprite(promotion_services::IconPath(static_cast<int>(position)));
  ShowIcon(true);
}

void SliderMenuAdHandler::ShowMoreGamesSideOff() { ShowIcon(false); }

void SliderMenuAdHandler::ShowIcon(bool shown) {
  if (!SliderMenuAdIcon) return;
  engine::GameObject& icon = SliderMenuAdIcon->gameObject();
  icon.SetActive(shown);
  if (engine::Transform* parent = icon.transform().parent()) parent->gameObject().SetActive(shown);
}

void SliderMenuAdHandler::ShowMenuAdSlider() {
  if (CanOffer()) ShowSlider();
}

void SliderMenuAdHandler::OnIconClick() {
  // The index carries over because pkgs and the slider's items both skip installed games in
  // download order.
  if (SliderView_Korvane* slider = SliderView_Korvane::Instance) slider->ShowingItem = iconIndex;
  ShowSlider();
}

void SliderMenuAdHandler::ShowSlider() {
  if (!SliderMenuAd) return;
  // Drawn over whatever its page gained after it was placed there.
  transform().SetAsLastSibling();
  SliderMenuAd->SetActive(true);
}

void SliderMenuAdHandler::OnSliderAdClose() {
  if (SliderMenuAd) SliderMenuAd->SetActive(false);
  ShowMenuAdIcon();
}
