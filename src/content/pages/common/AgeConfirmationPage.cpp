/*
 * Builds the hidden year-of-birth page and wires its texts and buttons to an AgeConfirmationPopUp
 * on the page root. Two sets of year texts share one row: three resting ones, and five for the
 * slide that start hidden. The button handlers capture the popup component, so it is added before
 * them.
 */
#include "content/pages/common/AgeConfirmationPage.h"

#include "content/pages/Widgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/startup/AgeConfirmationPopUp.h"
#include "services/startup/ServiceAddresses.h"

namespace content {

using namespace widgets;
using engine::GameObject;
using engine::Transform;

namespace {

constexpr float kRowY = 30.0f;
constexpr float kYearSize = 36.0f;
// The centre year is drawn at this scale, as the slide texts settle on it.
constexpr float kCentreScale = 1.75f;

// The \"0000\" is a filler of year length; the returned text is kept by the popup.
engine::Text* Year(Transform* row, const char* name, float x, engine::Color color) {
  return Label(row, name, {.offset = {x, kRowY}, .size = {170.0f, 64.0f}}, {.text = "0000", .size = kYearSize, .color = color});
}

}  // namespace

AgeConfirmationPage BuildAgeConfirmationPage(Transform* parent) {
  AgeConfirmationPage built;
  GameObject* panel = nullptr;
  built.page = PanelPage(parent, "AgeConfirmationPage", {1000.0f, 480.0f}, {.key = "Year of Birth", .size = 44.0f}, &panel);
  AgeConfirmationPopUp* popUp = built.page->AddComponent<AgeConfirmationPopUp>();
  built.popUp = popUp;
  popUp->mPrivacyPolicyURL = ServiceAddresses::Load().privacyPolicy;
  Transform* body = &panel->transform();

  constexpr engine::Color kFaded{1.0f, 1.0f, 1.0f, 0.55f};
  popUp->mTextYearLeft = Year(body, "TextYearLeft", -180.0f, kFaded);
  popUp->mTextYearMain = Year(body, "TextYearMain", 0.0f, kGold);
  popUp->mTextYearRight = Year(body, "TextYearRight", 180.0f, kFaded);
  // Scaling the transform leaves the font size alone: 36 at 1.75 looks like 63. The slide's centre
  // text gets the same scale, so the two match when one replaces the other.
  popUp->mTextYearMain->transform().SetLocalScale(engine::Vector3::one() * kCentreScale);

  // The middle three slide texts lie exactly on the resting ones. The extras sit one 180 step
  // further out, so the row has a year beyond each end when it moves by a step.
  popUp->mTextAnimLeftExtra = Year(body, "TextAnimLeftExtra", -360.0f, kFaded);
  popUp->mTextAnimLeft = Year(body, "TextAnimLeft", -180.0f, kFaded);
  popUp->mTextAnimCenter = Year(body, "TextAnimCenter", 0.0f, kGold);
  popUp->mTextAnimRight = Year(body, "TextAnimRight", 180.0f, kFaded);
  popUp->mTextAnimRightExtra = Year(body, "TextAnimRightExtra", 360.0f, kFaded);
  popUp->mTextAnimCenter->transform().SetLocalScale(engine::Vector3::one() * kCentreScale);
  for (engine::Text* text : {popUp->mTextAnimLeftExtra, popUp->mTextAnimLeft, popUp->mTextAnimCenter,
                             popUp->mTextAnimRight, popUp->mTextAnimRightExtra}) {
    // Left active, the slide texts would show on top of the resting years at the same positions.
    text->gameObject().SetActive(false);
  }

  ButtonWith(body, "LeftArrowClick", {.offset = {-440.0f, kRowY}, .size = {80.0f, 80.0f}}, kBlue,
             {.text = "<", .size = 44.0f}, [popUp] { popUp->LeftArrowClick(); });
  ButtonWith(body, "RightArrowClick", {.offset = {440.0f, kRowY}, .size = {80.0f, 80.0f}}, kBlue,
             {.text = ">", .size = 44.0f}, [popUp] { popUp->RightArrowClick(); });
  // Both lower buttons are measured from the panel's bottom edge. The policy button covers 30 to
  // 86 and OK starts at 110, leaving a gap of 24.
  GameObject* ok = ButtonWith(body, "OKClick", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 110.0f}, .size = {260.0f, 72.0f}},
                              kGreen, {.key = "OK", .size = 34.0f}, [popUp] { popUp->OKClick(); });
  // The popup keeps the Button component, not the object ButtonWith returns.
  popUp->mButtonOK = ok->GetComponent<engine::Button>();
  ButtonWith(body, "PrivacyPolicyClick", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 30.0f}, .size = {300.0f, 56.0f}}, kGrey,
             {.key = "Privacy Policy", .size = 26.0f}, [popUp] { popUp->PrivacyPolicyClick(); });
  return built;
}

}  // namespace content
