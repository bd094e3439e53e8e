/*
 * Shows one promoted game's picture and opens its store page. The button does not know its own
 * game: it takes the slider's ShowingItem as an index into the side handler's pkgs.
 */
#include "services/promotion/SliderView_Item_korvane.h"

#include "platform/ui/Image.h"
#include "services/promotion/PromotionData.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "services/promotion/SliderView_Korvane.h"

void SliderView_Item_korvane::SetPicture(const std::string& path) {
  if (picture) picture->SetSprite(path);
}

void SliderView_Item_korvane::DownloadNow() {
  const SliderMenuAdHandler* side = SliderMenuAdHandler::Instance;
  const SliderView_Korvane* slider = SliderView_Korvane::Instance;
  // The negative test must come before the cast, which would turn -1 into a huge unsigned number.
  if (!side || !slider || slider->ShowingItem < 0 || static_cast<std::size_t>(slider->ShowingItem) >= side->pkgs.size()) {
    return;
  }
  promotion_services::OpenStorePage(side->pkgs[static_cast<std::size_t>(slider->ShowingItem)]);
}
