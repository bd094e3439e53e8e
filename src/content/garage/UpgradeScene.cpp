/*
 * Assembles the garage: a 3D hall with the run's trains on a turntable, and a canvas of controls
 * over it. One UpgradeManager is the hub: the builders store labels, buttons, trains and pages in
 * its fields, and button presses call its methods. Build keeps construction open throughout, so
 * the manager wakes only once everything is wired. Several lists are matched by position, among
 * them the trains with their prices and video counts, the action slots and the fly-in buttons, so
 * their order is part of the contract.
 */
#include "content/garage/UpgradeScene.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/mainmenu/ShopPageBuilder.h"
#include "content/pages/Widgets.h"
#include "content/pages/common/LoadingPage.h"
#include "content/run/ModelKit.h"
#include "content/run/RunTemplates.h"
#include "menu/garage/UpgradeManager.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/TrainComponents.h"
#include "run/TrainMovement.h"
#include "run/effects/CoinsUpdate.h"
#include "platform/ui/StackManager.h"
#include "services/startup/LaodingPage.h"
#include "state/StaticClass.h"

namespace content::garage {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using run::ModelKit;
using namespace widgets;

constexpr Color kBackplate{0.04f, 0.06f, 0.10f, 0.62f};
constexpr Color kOrange = Color::FromRgb(0xf08a24);
constexpr Color kPurple = Color::FromRgb(0x7b4fd0);
constexpr Color kFloor = Color::FromRgb(0x59606e);
constexpr Color kFloorLine = Color::FromRgb(0xe0b234);
constexpr Color kWall = Color::FromRgb(0x39414f);
constexpr Color kStage = Color::FromRgb(0x2b303a);
constexpr Color kStageRim = Color::FromRgb(0xb98a22);
constexpr Color kDoor = Color::FromRgb(0x8a94a6);
constexpr Color kDoorFrame = Color::FromRgb(0x2a303b);

/// Videos asked per train before any is watched; trains 0 to 2 unlock otherwise.
const std::vector<std::int32_t> kVideoCounts = {0, 0, 0, 3, 4, 5, 6, 7, 8, 9, 10, 12};

// Where the camera looks at the train: its engine stands at the origin facing +z, the
// carriages trail behind it, so the middle of the whole train is a little back.
constexpr Vector3 kTrainMiddle{0.0f, 0.7f, -2.1f};
// To the side of the train, above it and ahead of the engine, about 8.4 units from kTrainMiddle.
constexpr Vector3 kCameraAt{6.6f, 3.3f, 2.4f};

// Gives the rotation that turns +z toward the target. Yaw is measured from +z toward +x, and pitch
// is negated because a positive pitch tips the view down. From kCameraAt to kTrainMiddle the
// difference is (-6.6, -2.6, -4.5), so yaw is about -124 degrees and pitch about 18 degrees down.
// With the target straight above or below, atan2(0, 0) yields yaw 0 and the pitch is 90 degrees
// either way.
Quaternion LookAt(Vector3 from, Vector3 to) {
  const Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  constexpr float kDegrees = 57.2957795f;
  const float yaw = std::atan2(d.x, d.z) * kDegrees;
  const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
  return Quaternion::Euler(pitch, yaw, 0.0f);
}

void CameraAndLight() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->transform().SetPosition(kCameraAt);
  camera->transform().SetRotation(LookAt(kCameraAt, kTrainMiddle));
  // Fog and background share one colour, so distant parts of the hall fade out without a visible
  // edge. Fog begins at 18 units, well behind the train at about 8.4, so the train keeps its full
  // colours.
  camera->AddComponent<engine::Camera>(engine::CameraDef{.fieldOfView = 50.0f,
                                                         .nearClip = 0.3f,
                                                         .farClip = 120.0f,
                                                         .backgroundColor = Color::FromRgb(0x1f2633),
                                                         .fog = true,
                                                         .fogColor = Color::FromRgb(0x1f2633),
                                                         .fogStart = 18.0f,
                                                         .fogEnd = 60.0f});
  GameObject* light = GameObject::Create("Garage Light");
  light->transform().SetRotation(Quaternion::Euler(55.0f, -60.0f, 0.0f));
  light->AddComponent<engine::Light>(engine::LightDef{.color = Color::FromRgb(0xfff4e0),
                                                      .intensity = 1.1f,
                                                      .ambient = Color::FromRgb(0x6e7786)});
}

/// The garage hall: a floor with painted bays, walls with a roller door and a turntable stage.
void Stage() {
  GameObject* hall = GameObject::Create("Hall");
  ModelKit kit(*hall);
  // The floor is 0.2 thick around y = -0.3, so its top lies at -0.2. The bay lines below are
  // centred at -0.19 and 0.02 thick, which puts them exactly on that surface.
  kit.Box({40.0f, 0.2f, 50.0f}, {0.0f, -0.3f, -5.0f}, kFloor);
  for (float x : {-4.6f, 4.6f}) kit.Box({0.14f, 0.02f, 50.0f}, {x, -0.19f, -5.0f}, kFloorLine);
  // Only the -x and -z sides get walls, the ones the camera faces; a camera turned the other way
  // would look out at plain background. Both walls stand on the floor: 4.3 - 4.5 = -0.2.
  kit.Box({0.2f, 9.0f, 50.0f}, {-9.0f, 4.3f, -5.0f}, kWall);
  kit.Box({40.0f, 9.0f, 0.2f}, {0.0f, 4.3f, -22.0f}, kWall);
  // Hazard stripes along the foot of the walls.
  for (int i = 0; i < 24; ++i) {
    // Even pieces are yellow and odd ones black. Each is 2 long and the centres step from z = 18
    // to -28, so they join into one band. Their front stands slightly proud of the wall's face at
    // x = -8.9, which keeps the two surfaces from flickering through each other.
    const Color stripe = i % 2 == 0 ? kFloorLine : run::palette::Black;
    kit.Box({0.05f, 0.5f, 2.0f}, {-8.88f, 0.05f, 18.0f - 2.0f * static_cast<float>(i)}, stripe);
  }
  // A roller door in the side wall, slats and frame.
  kit.Box({0.1f, 4.6f, 6.4f}, {-8.85f, 2.1f, -6.0f}, kDoorFrame);
  // Nine slats 0.42 tall at a step of 0.48 leave gaps of 0.06, through which the darker frame
  // behind shows as grooves.
  for (int i = 0; i < 9; ++i) {
    kit.Box({0.06f, 0.42f, 6.0f}, {-8.78f, 0.2f + 0.48f * static_cast<float>(i), -6.0f}, kDoor);
  }
  // The train stands on rails across the turntable.
  kit.Part(MeshShape::Cylinder, {7.6f, 0.16f, 7.6f}, {0.0f, -0.22f, -2.1f}, kStageRim);
  // It is 0.4 narrower than the rim and its top is higher, so the rim shows as a ring around it.
  kit.Part(MeshShape::Cylinder, {7.2f, 0.2f, 7.2f}, {0.0f, -0.18f, -2.1f}, kStage);
  // The rails' tops reach y = -0.02, just under the origin height at which the trains are placed.
  kit.Box({0.08f, 0.06f, 6.4f}, {-0.33f, -0.05f, -2.1f}, run::palette::Rail);
  kit.Box({0.08f, 0.06f, 6.4f}, {0.33f, -0.05f, -2.1f}, run::palette::Rail);
  // Eleven sleepers run from z = -5.0 to 0.8, centred on -2.1 like the rails and the turntable; a
  // change to the count or the step must keep that middle.
  for (int i = 0; i < 11; ++i) {
    kit.Box({1.0f, 0.05f, 0.18f}, {0.0f, -0.08f, -5.0f + 0.58f * static_cast<float>(i)}, run::palette::Sleeper);
  }
}

/// The run's train models, made for show only: they neither drive nor take pickups.
std::vector<GameObject*> Trains() {
  std::vector<GameObject*> trains;
  std::vector<engine::Prefab> prefabs = run::RunTemplates::Trains();
  // Stops at whichever is smaller, the number offered or the number of prefabs, so the result can
  // be shorter than kTrainsOffered. Position i in the result is prefab i, which the price and
  // video lists rely on.
  for (int i = 0; i < UpgradeScene::kTrainsOffered && i < static_cast<int>(prefabs.size()); ++i) {
    // All the trains stand on the same spot, the one the camera is aimed at, so they overlap
    // unless just one is active.
    GameObject* train = engine::Instantiate(prefabs[static_cast<std::size_t>(i)], {.position = Vector3{0.0f, 0.0f, 0.0f}});
    // This runs while Build still holds construction open, so the parts are switched off before
    // they wake. A train without one of them is still added to the list.
    if (auto* mover = train->GetComponent<TrainMovement>()) mover->SetEnabled(false);
    if (auto* engineCar = train->GetComponentInChildren<TrainComponents>()) {
      engineCar->SetEnabled(false);
      // The collider is looked for on the same object as TrainComponents; colliders elsewhere in
      // the train are left as they are.
      if (auto* volume = engineCar->GetComponent<engine::BoxCollider>()) volume->SetEnabled(false);
    }
    trains.push_back(train);
  }
  return trains;
}

/// A padlock: a shackle over a body.
GameObject* LockIcon(Transform* parent, const Place& place) {
  // The width alone sets the size of the parts. For a place of 30 x 38 the shackle is a 19.8 disc
  // at the top and the body is 18.6 tall at the bottom; together they make 38.4, so they just
  // meet. A taller place of the same width would leave a gap between them.
  GameObject* lock = Element(parent, "LockIcon", place);
  const float w = place.size.x;
  GameObject* shackle =
      Plate(&lock->transform(), "Shackle", {.anchor = {0.5f, 1.0f}, .size = {w * 0.66f, w * 0.66f}}, kSteel, w * 0.33f);
  // The hole is a disc painted in kPanelDark, not a real opening, so it looks right only on a
  // plate of that colour, such as the badge below.
  Plate(&shackle->transform(), "Hole", {.size = {w * 0.36f, w * 0.36f}}, kPanelDark, w * 0.18f);
  Plate(&lock->transform(), "Body", {.anchor = {0.5f, 0.0f}, .size = {w, w * 0.62f}}, kGoldDark, w * 0.12f);
  return lock;
}

/// The "Locked" badge over the action group of a locked train.
void LockedBadge(Transform* slot) {
  // The badge rises 40 above the slot and reaches 12 down into it. The 104-tall buttons, centred
  // in the 130-tall slot, begin 13 down, so the badge clears them by one unit.
  GameObject* badge = Plate(slot, "LockedBadge", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, 40.0f}, .size = {340.0f, 52.0f}},
                            kPanelDark, 18.0f);
  LockIcon(&badge->transform(), {.anchor = {0.0f, 0.5f}, .offset = {22.0f, 0.0f}, .size = {30.0f, 38.0f}});
  Label(&badge->transform(), "Label", {.anchor = {0.0f, 0.5f}, .offset = {62.0f, 0.0f}, .size = {272.0f, 44.0f}},
        {.key = "Locked", .size = 26.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleLeft});
}

/// Slot holders share the bottom band of the page; each holds one group of controls.
GameObject* Slot(Transform* bar, std::string name) {
  // Slots have equal size and the same centre, so they lie on top of one another; they have to be
  // shown selectively through SelectAndBuyBtns.
  return Element(bar, std::move(name), {.size = {760.0f, 130.0f}});
}

void BuildSlots(Transform* bar, UpgradeManager& garage) {
  // The press callbacks copy this pointer, so the manager must live at least as long as the
  // buttons.
  UpgradeManager* g = &garage;
  // 0: select.
  GameObject* select = Slot(bar, "SelectSlot");
  ButtonWith(&select->transform(), "Upgrade_Select_Click", {.size = {340.0f, 104.0f}}, kGreen, {.key = "Select", .size = 50.0f},
             [g] { g->Upgrade_Select_Click(); });

  // 1: gold or videos.
  GameObject* buy = Slot(bar, "BuySlot");
  LockedBadge(&buy->transform());
  // Buying and watching videos sit side by side: 340-wide buttons centred at -190 and 190 leave a
  // gap of 40 between them.
  GameObject* buyBtn = ButtonWith(&buy->transform(), "Upgrade_Buy_Click", {.offset = {-190.0f, 0.0f}, .size = {340.0f, 104.0f}},
                                  kGoldDark, {}, [g] { g->Upgrade_Buy_Click(); });
  Label(&buyBtn->transform(), "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -6.0f}, .size = {300.0f, 44.0f}},
        {.key = "Buy", .size = 34.0f});
  Coin(&buyBtn->transform(), "Coin", {.anchor = {0.5f, 0.0f}, .offset = {-70.0f, 12.0f}, .size = {38.0f, 38.0f}});
  // The text given here is only a starting value; the label is kept in the manager's field so that
  // the price can be written later. The other labels stored in the manager work the same way.
  garage.currentTrainCost_Text = Label(&buyBtn->transform(), "Cost", {.anchor = {0.5f, 0.0f}, .offset = {50.0f, 8.0f}, .size = {170.0f, 46.0f}},
                                       {.text = "0", .size = 38.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  GameObject* videoBtn = ButtonWith(&buy->transform(), "UpgradeWatchVideo_Unlock_Click",
                                    {.offset = {190.0f, 0.0f}, .size = {340.0f, 104.0f}}, kBlue, {},
                                    [g] { g->UpgradeWatchVideo_Unlock_Click(); });
  Label(&videoBtn->transform(), "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -6.0f}, .size = {300.0f, 44.0f}},
        {.key = "Watch Video", .size = 30.0f});
  Label(&videoBtn->transform(), "Caption", {.anchor = {0.5f, 0.0f}, .offset = {-60.0f, 8.0f}, .size = {230.0f, 46.0f}},
        {.key = "Videos Left", .size = 24.0f, .bold = false, .alignment = engine::Text::Alignment::MiddleRight});
  garage.currentTrainVideoCount_Text =
      Label(&videoBtn->transform(), "Count", {.anchor = {0.5f, 0.0f}, .offset = {110.0f, 8.0f}, .size = {80.0f, 46.0f}},
            {.text = "0", .size = 38.0f, .alignment = engine::Text::Alignment::MiddleLeft});

  // 2 and 3: the second train's wait and share.
  GameObject* timed = Slot(bar, "TimerSlot");
  LockedBadge(&timed->transform());
  GameObject* timer = Plate(&timed->transform(), "TimerPanel", {.offset = {-190.0f, 0.0f}, .size = {340.0f, 104.0f}}, kPanel, 30.0f);
  // One line in every language, so it never runs into the countdown below it.
  Label(&timer->transform(), "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -6.0f}, .size = {330.0f, 40.0f}},
        {.key = "Free Train In", .size = 22.0f, .color = kGold})
      ->SetWrap(false);
  garage.textTimer = Label(&timer->transform(), "Timer", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 6.0f}, .size = {320.0f, 54.0f}},
                           {.text = "", .size = 46.0f});
  // The share button is a slot of its own, placed right of the middle while the timer panel is
  // left of it, so the two slots can be shown together or the timer alone.
  GameObject* share = Slot(bar, "ShareSlot");
  ButtonWith(&share->transform(), "SharetoUnlock", {.offset = {190.0f, 0.0f}, .size = {340.0f, 104.0f}}, kBlue,
             {.key = "Share To Unlock", .size = 36.0f}, [g] { g->SharetoUnlock(); });

  // 4: the third train's level progress.
  GameObject* level = Slot(bar, "LevelSlot");
  LockedBadge(&level->transform());
  GameObject* panel = Plate(&level->transform(), "LevelPanel", {.size = {620.0f, 104.0f}}, kPanel, 30.0f);
  Label(&panel->transform(), "Title", {.anchor = {0.0f, 1.0f}, .offset = {24.0f, -8.0f}, .size = {300.0f, 40.0f}},
        {.key = "Free Train", .size = 30.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleLeft});
  Label(&panel->transform(), "ReachLevel", {.anchor = {1.0f, 1.0f}, .offset = {-84.0f, -8.0f}, .size = {220.0f, 40.0f}},
        {.key = "Reach Level", .size = 28.0f, .bold = false, .alignment = engine::Text::Alignment::MiddleRight});
  garage.freeTrainUnlockLevelText =
      Label(&panel->transform(), "UnlockLevel", {.anchor = {1.0f, 1.0f}, .offset = {-20.0f, -8.0f}, .size = {60.0f, 40.0f}},
            {.text = "25", .size = 32.0f, .color = kGold});
  garage.freeTrainBar = FillBar(&panel->transform(), "FreeTrainBar", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 16.0f}, .size = {570.0f, 30.0f}},
                                kGreen);

  // The positions are the numbers in the comments above, so a new slot belongs at the end, and
  // moving one changes what each number selects.
  garage.SelectAndBuyBtns = {select, buy, timed, share, level};
}

/// A round arrow button pointing left or right.
GameObject* Arrow(Transform* parent, std::string handler, bool right, std::function<void()> onClick) {
  // One flag mirrors the whole button: right gives anchor 1 with offset -36, left gives anchor 0
  // with offset 36, so both sit 36 units inside their edge of the screen.
  const float side = right ? 1.0f : 0.0f;
  GameObject* arrow = ButtonWith(parent, std::move(handler),
                                 {.anchor = {side, 0.55f}, .offset = {right ? -36.0f : 36.0f, 0.0f}, .size = {104.0f, 104.0f}},
                                 kBackplate, {.text = right ? ">" : "<", .size = 70.0f, .color = kGold}, std::move(onClick));
  // Half of the 104-unit side, which turns the square plate into a circle.
  arrow->GetComponent<engine::Image>()->SetCornerRadius(52.0f);
  return arrow;
}

// The popup has no button of its own. PanelPage returns the whole page and passes back the inner
// panel through the pointer; the labels go on the panel, while the caller gets the page to show or
// hide.
GameObject* FreeRidePopup(Transform* canvas) {
  GameObject* panel = nullptr;
  GameObject* popup = PanelPage(canvas, "FreeRideSuccessPopup", {620.0f, 320.0f}, {.key = "Free Ride", .size = 52.0f, .color = kGold},
                                &panel);
  Label(&panel->transform(), "Message", {.offset = {0.0f, 10.0f}, .size = {560.0f, 70.0f}}, {.key = "Enjoy Your Free Ride!", .size = 36.0f});
  Label(&panel->transform(), "Loading", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 40.0f}, .size = {560.0f, 50.0f}},
        {.key = "Loading...", .size = 28.0f, .color = kSteel, .bold = false});
  return popup;
}

// Besides building the controls this fills the manager's label and button fields, so it has to run
// before construction ends. The canvas's children draw in the order they are made, which puts the
// pages that Build adds afterwards on top.
void BuildPage(Transform* canvas, UpgradeManager& garage) {
  UpgradeManager* g = &garage;
  Label(canvas, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -22.0f}, .size = {400.0f, 70.0f}},
        {.key = "Garage", .size = 56.0f, .color = kGold});

  GameObject* home = ButtonWith(canvas, "Upgrade_Home_Click", {.anchor = {0.0f, 1.0f}, .offset = {24.0f, -20.0f}, .size = {170.0f, 70.0f}},
                                kRed, {.key = "Home", .size = 32.0f}, [g] { g->Upgrade_Home_Click(); });

  GameObject* gold = ButtonWith(canvas, "Upgrade_TotalGoldBtn_Click",
                                {.anchor = {1.0f, 1.0f}, .offset = {-24.0f, -20.0f}, .size = {260.0f, 70.0f}}, kBackplate, {},
                                [g] { g->Upgrade_TotalGoldBtn_Click(); });
  Coin(&gold->transform(), "GoldCoinIcon", {.anchor = {0.0f, 0.5f}, .offset = {12.0f, 0.0f}, .size = {48.0f, 48.0f}});
  garage.totalGoldText = Label(&gold->transform(), "TotalGold", {.anchor = {0.0f, 0.5f}, .offset = {72.0f, 0.0f}, .size = {130.0f, 60.0f}},
                               {.text = "0", .size = 38.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  // Gold paid while the garage is up (a free-gold video) shows at once.
  garage.totalGoldText->gameObject().AddComponent<CoinsUpdate>();
  Plate(&gold->transform(), "Plus", {.anchor = {1.0f, 0.5f}, .offset = {-10.0f, 0.0f}, .size = {40.0f, 40.0f}}, kGreen, 20.0f);
  Label(&gold->transform(), "PlusSign", {.anchor = {1.0f, 0.5f}, .offset = {-10.0f, 2.0f}, .size = {40.0f, 40.0f}},
        {.text = "+", .size = 36.0f});

  GameObject* freeGold = ButtonWith(canvas, "Upgrade_FreeGoldBtn_Click",
                                    {.anchor = {1.0f, 1.0f}, .offset = {-24.0f, -104.0f}, .size = {260.0f, 60.0f}}, kGreen,
                                    {.key = "Free Gold", .size = 24.0f}, [g] { g->Upgrade_FreeGoldBtn_Click(); });

  GameObject* left = Arrow(canvas, "LeftArrow_Click", false, [g] { g->LeftArrow_Click(); });
  GameObject* right = Arrow(canvas, "RightArrow_Click", true, [g] { g->RightArrow_Click(); });

  // Above the bottom band where toasts rise, so that "Not Having Enough Gold To Unlock" never
  // hides the price it answers.
  GameObject* bar = Element(canvas, "ActionBar", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 124.0f}, .size = {760.0f, 130.0f}});
  // The slots are children of the bar, and only the bar is in the fly-in list below, so all of
  // them move with it.
  BuildSlots(&bar->transform(), garage);

  GameObject* moreGames = ButtonWith(canvas, "Upgrade_MoreGames_Click",
                                     {.anchor = {0.0f, 0.0f}, .offset = {24.0f, 30.0f}, .size = {170.0f, 64.0f}}, kPurple,
                                     {.key = "More Games", .size = 26.0f}, [g] { g->Upgrade_MoreGames_Click(); });

  // The free-ride button stands in a holder of its own: the holder flies in and hides with the
  // page, the button shows only for this visit's free-ride train.
  GameObject* freeRideHolder =
      Element(canvas, "FreeRideHolder", {.anchor = {1.0f, 0.0f}, .offset = {-20.0f, 30.0f}, .size = {230.0f, 104.0f}});
  garage.freeRide_Btn = ButtonWith(&freeRideHolder->transform(), "Upgrade_FreeRideBtn_Click", {.size = {230.0f, 104.0f}}, kOrange,
                                   {.key = "Free Ride", .size = 28.0f}, [g] { g->Upgrade_FreeRideBtn_Click(); });

  // Left comes first and right second, the order the field's name gives.
  garage.leftAndRight_Btns = {left->GetComponent<engine::Button>(), right->GetComponent<engine::Button>()};
  // Fly-in order: 0 and 3 from the left, 1, 2 and 4 from the right, the rest from below.
  garage.upgradePageAllBtns = {home, gold, freeGold, left, right, bar, moreGames, freeRideHolder};
}

}  // namespace

// The order of steps counts: the manager must exist before the page's callbacks can capture it,
// and pages are added to the canvas from the lowest to the topmost.
void UpgradeScene::Build() {
  engine::Engine& engine = engine::Engine::Current();
  engine.BeginConstruction();
  // The garage's back-button stack: its page goes back to the menu, the pages over it close.
  GameObject::Create("StackManager")->AddComponent<engine::StackManager>();

  CameraAndLight();
  Stage();

  GameObject* holder = GameObject::Create("UpgradeManager");
  auto* garage = holder->AddComponent<UpgradeManager>();
  // Trains, prices and video counts are read side by side: entry i of each list describes the same
  // train, so adding or moving a train means changing all three.
  garage->allTrains = Trains();
  // The prices are copied into the manager's own list, so changing that list leaves StaticClass as
  // it was.
  garage->allTrainsCosts.assign(StaticClass::TrainsCosts.begin(), StaticClass::TrainsCosts.end());
  garage->allTrainsVideoCounts = kVideoCounts;

  GameObject* sound = GameObject::Create("SoundManager", &holder->transform());
  // With play-on-awake the music starts when the source wakes at the end of construction, by which
  // time clip, loop, volume and group are all set.
  auto* music = sound->AddComponent<engine::AudioSource>();
  music->SetClip(engine::AudioClipLibrary::Get("menu_bg"));
  music->SetLoop(true);
  music->SetVolume(0.5f);
  music->SetGroup(engine::AudioSource::Group::Music);
  music->SetPlayOnAwake(true);
  garage->soundManager = sound;

  GameObject* canvasObject = GameObject::Create("UpgradeCanvas");
  auto* canvasComponent = canvasObject->AddComponent<engine::Canvas>();
  canvasComponent->SetReferenceResolution({1280.0f, 720.0f});
  Transform* canvas = &canvasObject->transform();
  BuildPage(canvas, *garage);
  // Must match the home button's name in BuildPage, since back presses are tied to it by that
  // string.
  OnBackPress(canvasObject, {"Upgrade_Home_Click"});
  garage->freeRideSuccessPopup = FreeRidePopup(canvas);
  // The free ride is on its way.
  OnBackPress(garage->freeRideSuccessPopup, {});
  // The same gold page as the menu's; its back button gives the garage its buttons back.
  garage->shopPage = mainmenu::BuildShopPage(canvasComponent->rectTransform());
  // Drawn over every page.
  garage->loadingPage = BuildLoadingPage(canvas).page;

  // Everything built above may wake from here on; a manager field assigned after this line would
  // come too late for whatever it does on waking.
  engine.EndConstruction();
}

}  // namespace content::garage
