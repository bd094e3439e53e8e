/*
 * Builds the rate prompt as two layers: a root that stays active and carries the handler, and
 * under it the popup with its stars and buttons. The handler is given the popup, and the popup's
 * own component is given the stars and the three buttons. Button clicks go to that component, with
 * the popup passed along as the argument.
 */
#include "content/pages/common/RatePrompt.h"

#include <string>

#include "content/pages/Widgets.h"
#include "outcome/rate/OnClickRate.h"
#include "outcome/rate/RatePopHandler.h"
#include "outcome/rate/RatePopUp_Korvane.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace widgets;
using engine::GameObject;
using engine::Transform;

RatePrompt BuildRatePrompt(Transform* parent) {
  RatePrompt built;
  built.root = Element(parent, "RatePopHandler", {});
  auto* rootRect = built.root->GetComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero size delta make the root exactly as large as its
  // parent, whatever size that is.
  rootRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rootRect->SetSizeDelta({0.0f, 0.0f});
  rootRect->SetAnchoredPosition({0.0f, 0.0f});
  built.handler = built.root->AddComponent<RatePopHandler>();

  GameObject* panel = nullptr;
  built.popup = PanelPage(&built.root->transform(), "RatePopUp", {720.0f, 440.0f},
                          {.key = "Please Rate this game", .size = 40.0f}, &panel);
  built.handler->RatePopObj = built.popup;
  RatePopUp_Korvane* rate = built.popup->AddComponent<RatePopUp_Korvane>();
  built.rate = rate;

  for (int i = 0; i < 5; ++i) {
    // The offsets centre the row: star 0 stands at -240, star 2 at 0 and star 4 at 240. The index
    // is also the object's name and its position in Stars.
    GameObject* star = Plate(&panel->transform(), std::to_string(i),
                             {.offset = {-240.0f + 120.0f * static_cast<float>(i), 40.0f}, .size = {100.0f, 100.0f}},
                             kPanelDark, 50.0f);
    star->AddComponent<engine::Button>();
    star->AddComponent<OnClickRate>();
    // The filled picture must be the star's first child; the outline is drawn over it.
    Label(&star->transform(), "Filled", {.size = {100.0f, 100.0f}}, {.text = "★", .size = 76.0f, .color = kGold});
    Label(&star->transform(), "Outline", {.size = {100.0f, 100.0f}}, {.text = "☆", .size = 76.0f, .color = kGold});
    rate->Stars.push_back(star);
  }

  const Place confirm{.anchor = {0.5f, 0.0f}, .offset = {0.0f, 110.0f}, .size = {280.0f, 72.0f}};
  GameObject* popup = built.popup;
  // The callbacks copy plain pointers, because the locals are gone by the time of a click. This
  // button and the thank-you button share one place, so one of them has to be hidden.
  rate->RateButton = ButtonWith(&panel->transform(), "RateButtonClicked", confirm, kGreen,
                                {.key = "Rate US", .size = 32.0f}, [rate, popup] { rate->RateButtonClicked(popup); });
  rate->ThankYouButton =
      ButtonWith(&panel->transform(), "ThankYouButtonClicked", confirm, kGreen, {.key = "Confirm", .size = 32.0f},
                 [rate, popup] { rate->ThankYouButtonClicked(popup); });
  rate->ThankYouButton->SetActive(false);
  rate->LaterButton = ButtonWith(&panel->transform(), "CloseButton",
                                 {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 24.0f}, .size = {220.0f, 60.0f}}, kGrey,
                                 {.key = "Later", .size = 28.0f}, [rate, popup] { rate->CloseButton(popup); });
  return built;
}

}  // namespace content
