/*
 * Builds the hidden revive popup around a count-down ring and puts the ReviveHandler that drives
 * it on the popup object itself. The handler receives the two ring images and the No Thanks
 * button, and both buttons call back into it. The ring is a stack of discs, so the order in which
 * they are created decides what is visible.
 */
#include "content/pages/RunPageBuilders.h"

#include <string>

#include "content/pages/Widgets.h"
#include "outcome/ReviveHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;
using engine::Transform;
using namespace widgets;

namespace {

// Makes a full disc that can be swept away by lowering its fill amount. Filling runs
// counter-clockwise from the top, so at 0.75 the empty quarter lies between twelve and three
// o'clock.
engine::Image* Ring(Transform* parent, std::string name, float size, engine::Color color) {
  GameObject* ring = Plate(parent, std::move(name), {.size = {size, size}}, color, size * 0.5f);
  auto* image = ring->GetComponent<engine::Image>();
  image->SetType(engine::Image::Type::Filled);
  image->SetFillMethod(engine::Image::FillMethod::Radial360);
  image->SetFillOrigin(engine::Image::FillOrigin::Top);
  image->SetFillClockwise(false);
  image->SetFillAmount(1.0f);
  return image;
}

}  // namespace

RevivePopup BuildRevivePopup(Transform* parent) {
  GameObject* panel = nullptr;
  GameObject* popup = PopupRoot(parent, "RevivePopup", {560.0f, 520.0f}, &panel);
  Transform* p = &panel->transform();
  auto* handler = popup->AddComponent<ReviveHandler>();

  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -16.0f}, .size = {500.0f, 64.0f}},
        {.key = "Revive", .size = 50.0f, .color = kGold});
  Label(p, "Question", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -78.0f}, .size = {500.0f, 40.0f}},
        {.key = "Continue", .size = 30.0f, .bold = false});

  // The count-down ring: two sweeping discs with the panel's colour punched out of the middle.
  GameObject* clock = Element(p, "CountDownRing", {.offset = {0.0f, 40.0f}, .size = {200.0f, 200.0f}});
  // Bottom of the stack: it shows wherever the fills have been swept away. Diameters of 200, 168
  // and 136 leave two visible bands, each 16 units wide.
  Plate(&clock->transform(), "Track", {.size = {200.0f, 200.0f}}, kPanelDark, 100.0f);
  handler->imageFill1 = Ring(&clock->transform(), "Fill1", 200.0f, kGold);
  handler->imageFill2 = Ring(&clock->transform(), "Fill2", 168.0f, engine::Color::FromRgb(0xff8a2a));
  Plate(&clock->transform(), "Hole", {.size = {136.0f, 136.0f}}, kPanel, 68.0f);
  Label(&clock->transform(), "Heart", {.size = {120.0f, 120.0f}}, {.text = "\u2665", .size = 84.0f, .color = kRed});

  ButtonWith(p, "ResumeClick", {.offset = {0.0f, -130.0f}, .size = {320.0f, 88.0f}}, kGreen, {.key = "Watch Video", .size = 36.0f},
             [handler] { handler->ResumeClick(); });
  // Kept in the handler, unlike the video button, which is reachable only as a child of the panel.
  handler->mNoThanksBtn = ButtonWith(p, "ClosePage", {.offset = {0.0f, -215.0f}, .size = {220.0f, 56.0f}}, kGrey,
                                     {.key = "No Thanks", .size = 26.0f}, [handler] { handler->ClosePage(); });

  popup->SetActive(false);
  return {.popup = popup, .handler = handler};
}

}  // namespace content
