/*
 * Assembles the free-train popup as a hidden tree of widgets and hands the ones that change later
 * to the handler on its root. The handler is added before the widgets, because the button
 * callbacks capture it and its fields are filled as the bar, label and buttons are made. The train
 * picture is decoration that no field refers to.
 */
#include "content/pages/popups/RunPopups.h"

#include <string>

#include "content/pages/Widgets.h"
#include "outcome/popups/RewardTrainPopUpHandler.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace widgets;

namespace {

/// A side view of the free train: a cab and two coaches on wheels.
void TrainPicture(engine::Transform* parent) {
  engine::GameObject* train = Element(parent, "TrainPicture", {.offset = {0.0f, 70.0f}, .size = {420.0f, 110.0f}});
  engine::Transform* t = &train->transform();
  const engine::Color body = engine::Color::FromRgb(0x3fa0e0);
  Plate(t, "Cab", {.anchor = {0.0f, 0.5f}, .offset = {0.0f, 8.0f}, .size = {130.0f, 80.0f}}, body, 14.0f);
  Plate(t, "CabWindow", {.anchor = {0.0f, 0.5f}, .offset = {18.0f, 20.0f}, .size = {50.0f, 30.0f}}, kWhite, 6.0f);
  Plate(t, "Coach1", {.anchor = {0.0f, 0.5f}, .offset = {140.0f, 8.0f}, .size = {130.0f, 70.0f}}, kGold, 10.0f);
  Plate(t, "Coach2", {.anchor = {0.0f, 0.5f}, .offset = {280.0f, 8.0f}, .size = {130.0f, 70.0f}}, kGold, 10.0f);
  for (int i = 0; i < 6; ++i) {
    // Offsets run 20, 88, 156, 224, 292 and 360, which puts two wheels under each vehicle, whose
    // own offsets are 0, 140 and 280. A radius of 15 is half the 30-unit side, so the square plate
    // comes out round.
    Plate(t, "Wheel" + std::to_string(i),
          {.anchor = {0.0f, 0.5f}, .offset = {20.0f + 68.0f * static_cast<float>(i), -40.0f}, .size = {30.0f, 30.0f}}, kPanelDark,
          15.0f);
  }
}

}  // namespace

engine::GameObject* BuildRewardTrainPopup(engine::RectTransform& parent) {
  engine::Engine& engine = engine::Engine::Current();
  engine.BeginConstruction();

  engine::GameObject* panel = nullptr;
  // Two objects come back: the root, which carries the handler and is hidden below, and, through
  // the last argument, the panel that holds the widgets.
  engine::GameObject* root = PopupRoot(&parent.transform(), "RewardTrainPopup", {680.0f, 500.0f}, &panel);
  auto* handler = root->AddComponent<RewardTrainPopUpHandler>();
  engine::Transform* p = &panel->transform();

  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -22.0f}, .size = {620.0f, 64.0f}},
        {.key = "Free Train", .size = 54.0f, .color = kGold});
  Label(p, "Hint", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -86.0f}, .size = {620.0f, 40.0f}},
        {.key = "Reach Level 25 To Get This Train Free", .size = 26.0f, .bold = false});
  TrainPicture(p);

  handler->rewardTrainFillBar = FillBar(p, "RewardTrainFillBar", {.offset = {0.0f, -50.0f}, .size = {480.0f, 40.0f}}, kGreen);
  handler->rewardTrainFillPercent =
      Label(p, "RewardTrainFillPercent", {.offset = {0.0f, -50.0f}, .size = {200.0f, 40.0f}}, {.text = "0%", .size = 30.0f});
  handler->rewardTrainFillPercent->gameObject().SetActive(false);

  const Place buttonPlace{.anchor = {0.5f, 0.0f}, .offset = {0.0f, 28.0f}, .size = {260.0f, 80.0f}};
  handler->BtnOK = ButtonWith(p, "OkBtn", buttonPlace, kBlue, {.key = "OK", .size = 40.0f}, [handler] { handler->OkBtn(); });
  handler->BtnUse = ButtonWith(p, "UseBtn", buttonPlace, kGreen, {.key = "Use", .size = 40.0f}, [handler] { handler->UseBtn(); });
  // Both buttons occupy the same place, so showing them together would stack one on the other;
  // neither appears until it is activated.
  handler->BtnOK->SetActive(false);
  handler->BtnUse->SetActive(false);

  root->SetActive(false);
  engine.EndConstruction();
  return root;
}

}  // namespace content
