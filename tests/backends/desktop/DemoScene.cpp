/*
 * Builds a small railway scene from simple meshes and UI elements, then keeps it moving with two
 * components. BuildDemoScene runs the builders between BeginConstruction and EndConstruction,
 * hangs what they make under one "World" object and returns pointers to the parts callers need.
 * Ballast, lanes and scenery share the lane and piece constants, so their positions depend on one
 * another. Each frame DemoDriver moves the train in Update and places the camera from it in
 * LateUpdate, while DemoCounter rewrites the counter text from game time and button clicks.
 */
#include "DemoScene.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace desktop_demo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshDef;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kLaneGap = 1.229f;
// Together with kPieces this gives 45 * 4 = 180 units of track, from z -8 to 172.
constexpr float kPiece = 4.0f;
constexpr int kPieces = 45;

// The part's transform is left alone: its place within the parent comes from the offset and
// rotation in def, so moving the parent carries all its parts along.
GameObject* Part(GameObject& parent, const char* name, const MeshDef& def) {
  GameObject* part = GameObject::Create(name, &parent.transform());
  part->AddComponent<MeshRenderer>(def);
  return part;
}

// The ballast is 0.16 high around y 0.06, so it reaches from -0.02, the level of the ground plane,
// up to 0.14, the height at which BuildLane lays its pieces. Change one of these and the others
// must follow.
void BuildGround(GameObject& world) {
  Part(world, "Ground", {.shape = MeshShape::Plane, .size = {400, 1, 600}, .offset = {0, -0.02f, 200},
                         .color = Color::FromRgb(0x6fae4f)});
  // Ballast bed under both lanes.
  Part(world, "Ballast", {.shape = MeshShape::Box, .size = {3.4f, 0.16f, kPiece * kPieces},
                          .offset = {kLaneGap * 0.5f, 0.06f, kPiece * kPieces * 0.5f - 8.0f},
                          .color = Color::FromRgb(0x8c7a66)});
}

void BuildLane(GameObject& world, float x) {
  for (int i = 0; i < kPieces; ++i) {
    GameObject* piece = GameObject::Create("Track", &world.transform());
    piece->transform().SetPosition({x, 0.14f, -8.0f + kPiece * static_cast<float>(i)});
    // Sleepers sit at 0.4, 1.2, 2.0, 2.8 and 3.6 within a piece. The next piece's first one comes
    // at 4.4, so the 0.8 spacing carries on across the joint.
    for (int s = 0; s < 5; ++s) {
      Part(*piece, "Sleeper", {.shape = MeshShape::Box, .size = {0.9f, 0.08f, 0.22f},
                               .offset = {0, 0.04f, 0.4f + 0.8f * static_cast<float>(s)},
                               .color = Color::FromRgb(0x5a3b26)});
    }
    // A rail is as long as its piece and centred on it, so neighbouring pieces form an unbroken
    // line. It spans y 0.08 to 0.18, starting at the top of the sleepers.
    for (float side : {-0.26f, 0.26f}) {
      Part(*piece, "Rail", {.shape = MeshShape::Box, .size = {0.07f, 0.1f, kPiece}, .offset = {side, 0.13f, kPiece * 0.5f},
                            .color = kRailColor});
    }
  }
}

GameObject* BuildTrain(GameObject& world) {
  GameObject* train = GameObject::Create("Train", &world.transform());
  // 0.32 is the top of the rails: 0.14 for the piece, 0.13 for the rail's centre and 0.05 for half
  // its height.
  train->transform().SetPosition({0, 0.32f, 0});
  const Color dark = Color::FromRgb(0x2b2b30);
  // Engine at the front (+z), two carriages behind it.
  for (int car = 0; car < 3; ++car) {
    // Cars are 2.9 apart and their bodies 2.6 long, which leaves a gap of 0.3 between them.
    const float z = -2.9f * static_cast<float>(car);
    Part(*train, "Body", {.size = {1.0f, car == 0 ? 0.9f : 1.05f, 2.6f}, .offset = {0, 0.62f, z}, .color = kTrainColor});
    Part(*train, "Roof", {.size = {0.8f, 0.1f, 2.5f}, .offset = {0, car == 0 ? 1.1f : 1.18f, z},
                          .color = Color::FromRgb(0x9c1a14)});
    // Slightly wider and longer than the body, so that it stands out from the faces instead of
    // being buried inside them.
    Part(*train, "Stripe", {.size = {1.03f, 0.12f, 2.62f}, .offset = {0, 0.45f, z}, .color = Color::FromRgb(0xf2c230)});
    for (float wz : {-0.85f, 0.85f}) {
      for (float wx : {-0.45f, 0.45f}) {
        // The size applies before the rotation: the quarter turn about z lays the cylinder's 0.12
        // long axis along x, like an axle.
        Part(*train, "Wheel", {.shape = MeshShape::Cylinder, .size = {0.42f, 0.12f, 0.42f},
                               .offset = {wx, 0.18f, z + wz}, .rotation = Quaternion::Euler(0, 0, 90), .color = dark});
      }
    }
  }
  Part(*train, "Cab", {.size = {0.96f, 0.55f, 0.9f}, .offset = {0, 1.35f, -0.7f}, .color = kTrainColor});
  // Only 0.02 wider than the cab but shorter than it, so the glass shows on the two sides alone.
  Part(*train, "Window", {.size = {0.98f, 0.26f, 0.5f}, .offset = {0, 1.42f, -0.7f}, .color = Color::FromRgb(0x9fd6f5),
                          .emissive = true});
  Part(*train, "Chimney", {.shape = MeshShape::Cylinder, .size = {0.26f, 0.45f, 0.26f}, .offset = {0, 1.25f, 0.8f},
                           .color = dark});
  Part(*train, "Lamp", {.shape = MeshShape::Sphere, .size = {0.22f, 0.22f, 0.22f}, .offset = {0, 0.75f, 1.32f},
                        .color = Color::FromRgb(0xfff3b0), .emissive = true});
  return train;
}

void BuildScenery(GameObject& world) {
  for (int i = 0; i < 30; ++i) {
    const float z = -4.0f + 6.5f * static_cast<float>(i);
    for (float side : {-1.0f, 1.0f}) {
      // A loose, repeatable scatter so the rows do not look planted.
      const float jitter = std::sin(static_cast<float>(i) * 12.9898f + side * 4.1f);
      // The sine keeps jitter within -1 to 1, so a tree stands 5 to 10 units from the middle of
      // the two lanes and never on the ballast, which reaches 1.7.
      const float x = kLaneGap * 0.5f + side * (5.0f + 2.5f * (jitter + 1.0f));
      GameObject* tree = GameObject::Create("Tree", &world.transform());
      tree->transform().SetPosition({x, 0, z + jitter});
      const float h = 2.2f + jitter;
      Part(*tree, "Trunk", {.shape = MeshShape::Cylinder, .size = {0.3f, 1.0f, 0.3f}, .offset = {0, 0.5f, 0},
                            .color = Color::FromRgb(0x6b4a2f)});
      // Raising the centre by half of h keeps the crown's base at 1.0, the top of the trunk,
      // whatever the height.
      Part(*tree, "Crown", {.shape = MeshShape::Cone, .size = {1.6f, h, 1.6f}, .offset = {0, 1.0f + h * 0.5f, 0},
                            .color = i % 3 == 0 ? Color::FromRgb(0x2f7d3a) : Color::FromRgb(0x3f9444)});
    }
    // Every fourth row gets a house, on alternating sides: rows 1, 9, 17 and 25 at x -13, rows 5,
    // 13, 21 and 29 at x 15.
    if (i % 4 == 1) {
      GameObject* house = GameObject::Create("House", &world.transform());
      house->transform().SetPosition({i % 8 == 1 ? -13.0f : 15.0f, 0, z + 3});
      Part(*house, "Walls", {.size = {4, 2.6f, 3.2f}, .offset = {0, 1.3f, 0}, .color = Color::FromRgb(0xf0e2c8)});
      // Two wedges back to back make the gable, one turned half round so that the slopes mirror
      // each other. They overlap by 0.1 at the ridge, and their base at 2.6 meets the top of the
      // walls.
      Part(*house, "Roof", {.shape = MeshShape::Wedge, .size = {4.2f, 1.4f, 1.7f}, .offset = {0, 3.3f, -0.8f},
                            .rotation = Quaternion::Euler(0, 180, 0), .color = Color::FromRgb(0xb5523b)});
      Part(*house, "Roof", {.shape = MeshShape::Wedge, .size = {4.2f, 1.4f, 1.7f}, .offset = {0, 3.3f, 0.8f},
                            .color = Color::FromRgb(0xb5523b)});
    }
  }
}

// Both anchors are the same point, so the rectangle does not stretch with its parent and size is
// its full size. An existing RectTransform is reused.
engine::RectTransform* UiRect(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rt = object.GetComponent<engine::RectTransform>();
  if (!rt) rt = object.AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

void BuildCanvas(DemoObjects& out, GameObject& world) {
  GameObject* canvasObject = GameObject::Create("Canvas", &world.transform());
  // The rectangle first, so that elements made before the canvas wakes already have a parent
  // to anchor to.
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();

  GameObject* panel = GameObject::Create("CounterPanel", &canvasObject->transform());
  // The counter constants measure from the bottom left, but this anchor is the top left, hence the
  // conversion: 720 - 624 - 64 puts the counter's top 32 below the edge. The panel starts 12
  // further out and is 24 larger each way, giving an even margin of 12.
  UiRect(*panel, {0, 1}, {0, 1}, {kCounterLeft - 12, -(720 - kCounterBottom - kCounterHeight) + 12},
         {kCounterWidth + 24, kCounterHeight + 24});
  auto* panelImage = panel->AddComponent<engine::Image>();
  panelImage->SetColor({0.08f, 0.1f, 0.16f, 0.72f});
  panelImage->SetCornerRadius(22);

  GameObject* counter = GameObject::Create("Counter", &canvasObject->transform());
  UiRect(*counter, {0, 1}, {0, 1}, {kCounterLeft, -(720 - kCounterBottom - kCounterHeight)},
         {kCounterWidth, kCounterHeight});
  // No text is set here; DemoCounter::Update writes it.
  out.counter = counter->AddComponent<engine::Text>();
  out.counter->SetFontSize(40);
  out.counter->SetBold(true);
  out.counter->SetColor(kCounterColor);
  out.counter->SetAlignment(engine::Text::Alignment::MiddleLeft);

  // A booster-style timer: a dim ring with a radial fill over it.
  GameObject* ring = GameObject::Create("TimerBack", &canvasObject->transform());
  UiRect(*ring, {1, 1}, {1, 1}, {-36, -28}, {96, 96});
  auto* ringImage = ring->AddComponent<engine::Image>();
  ringImage->SetColor({0.08f, 0.1f, 0.16f, 0.6f});
  // Half of the 96 side, which turns the square into a circle. The fill (40 of 80) does the same,
  // and the button (42 of 84) gets fully round ends.
  ringImage->SetCornerRadius(48);
  GameObject* fill = GameObject::Create("TimerFill", &ring->transform());
  UiRect(*fill, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->SetColor(Color::FromRgb(0x4fd1ff));
  fillImage->SetCornerRadius(40);
  fillImage->SetType(engine::Image::Type::Filled);
  fillImage->SetFillMethod(engine::Image::FillMethod::Radial360);
  fillImage->SetFillOrigin(engine::Image::FillOrigin::Top);
  fillImage->SetFillAmount(0.7f);

  GameObject* button = GameObject::Create("DemoButton", &canvasObject->transform());
  UiRect(*button, {1, 0}, {1, 0}, {-40, 40}, {240, 84});
  auto* buttonImage = button->AddComponent<engine::Image>();
  buttonImage->SetColor(Color::FromRgb(0x2fb45a));
  buttonImage->SetCornerRadius(42);
  out.button = button->AddComponent<engine::Button>();
  out.buttonObject = button;
  GameObject* label = GameObject::Create("Label", &button->transform());
  UiRect(*label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 84});
  auto* labelText = label->AddComponent<engine::Text>();
  labelText->SetText("Тап · Tap");
  labelText->SetFontSize(34);
  labelText->SetBold(true);
  labelText->SetColor(Color::FromRgb(0xffffff));
}

}  // namespace

void DemoDriver::Update() {
  if (train) train->transform().SetPosition(train->transform().position() + Vector3{0, 0, speed * engine::Time::deltaTime()});
}

// Runs after Update has moved the train, so the camera does not trail by a frame. Only the
// position is set: a train at (0, 0.32, 10) puts the camera at (0, 5.32, 3.5), and the tilt from
// BuildDemoScene stays.
void DemoDriver::LateUpdate() {
  if (!train || !camera) return;
  const Vector3 e = train->transform().position();
  camera->transform().SetPosition({e.x, e.y + 5.0f, e.z - 6.5f});
}

void DemoCounter::Update() {
  if (label) label->SetText("Coins " + std::to_string(static_cast<int>(engine::Time::time() * 10.0f) + clicks * 100));
}

DemoObjects BuildDemoScene(engine::Engine& engine) {
  DemoObjects out;
  engine.BeginConstruction();
  GameObject* world = GameObject::Create("World");
  BuildGround(*world);
  BuildLane(*world, 0.0f);
  BuildLane(*world, kLaneGap);
  BuildScenery(*world);
  out.train = BuildTrain(*world);

  out.camera = GameObject::Create("Main Camera", &world->transform());
  out.camera->SetTag("MainCamera");
  out.camera->transform().SetRotation(Quaternion::Euler(24, 0, 0));
  // Fog and background share one colour, so distant objects fade into the sky. From the starting
  // position the end of the track lies beyond fogEnd and is hidden.
  out.camera->AddComponent<engine::Camera>(engine::CameraDef{.fieldOfView = 60, .backgroundColor = Color::FromRgb(0xbfe0f5),
                                                             .fogColor = Color::FromRgb(0xbfe0f5), .fogStart = 35,
                                                             .fogEnd = 130});

  GameObject* sun = GameObject::Create("Sun", &world->transform());
  // The light shines along its object's forward axis, so the pitch of 50 points it down at the
  // scene.
  sun->transform().SetRotation(Quaternion::Euler(50, -35, 0));
  sun->AddComponent<engine::Light>();

  // Must come before the wiring below, since it fills in out.counter and out.button.
  BuildCanvas(out, *world);
  auto* driver = world->AddComponent<DemoDriver>();
  driver->train = out.train;
  driver->camera = out.camera;
  auto* counter = world->AddComponent<DemoCounter>();
  counter->label = out.counter;
  // The handler holds a plain pointer to the counter component, so that component has to exist for
  // as long as the button can be clicked.
  out.button->onClick().Connect([counter] { ++counter->clicks; });
  engine.EndConstruction();
  return out;
}

}  // namespace desktop_demo
