/*
 * Builds the 3D view behind the main menu from simple shapes and train templates.
 * BuildMenuBackdrop sets up the camera and sun, then the scenery, the road traffic and the trains,
 * and hands back the camera object. The still parts made here are gathered by a ModelKit under one
 * object, while the two trains are instances picked by the selection in StaticClass. The second
 * track and the passing train both take their x from GamePlayManager::kLaneOffset, which keeps
 * that train on its rails.
 */
#include "content/mainmenu/MenuBackdrop.h"

#include <vector>

#include "content/run/ModelKit.h"
#include "content/run/RunScenery.h"
#include "content/run/RunTemplates.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/tween/Tween.h"
#include "run/GamePlayManager.h"
#include "state/StaticClass.h"

namespace content::mainmenu {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Quaternion;
using engine::Vector3;
using run::ModelKit;
namespace palette = run::palette;

// The passing train runs this stretch of the far track, then starts over out of sight.
constexpr float kRideStartZ = -70.0f;
// Both ends must stay inside the track, which Railway makes 160 long around z = 0, so from -80 to
// 80.
constexpr float kRideEndZ = 70.0f;
// 140 units in 11 seconds is about 12.7 units a second; moving either end changes the speed unless
// this changes too.
constexpr float kRideSeconds = 11.0f;
// A train of a different colour from the one waiting at the platform.
constexpr int kPassingTrainStep = 4;

// Heights are stacked by hand: the sleepers' tops and the rails' undersides meet at -0.055, and
// the ballast's underside at -0.15 stays just above the grass at -0.17.
void Railway(ModelKit& kit, float x) {
  kit.Box({1.05f, 0.06f, 160.0f}, {x, -0.12f, 0.0f}, palette::Ballast);
  for (float r : {-0.3f, 0.3f}) kit.Box({0.06f, 0.07f, 160.0f}, {x + r, -0.02f, 0.0f}, palette::Rail);
  // Runs from -78 to 79, so the last sleeper still lies on the ballast, which ends at 80.
  for (float z = -78.0f; z < 80.0f; z += 1.0f) kit.Box({0.9f, 0.05f, 0.22f}, {x, -0.08f, z}, palette::Sleeper);
}

// The point given is the tree's foot. Offsets grow with scale just as sizes do, so the trunk stays
// on the ground; at scale 1 the cone starts at 1.2 and hides the trunk's top at 1.4.
void Tree(ModelKit& kit, Vector3 at, float scale, Color leaves) {
  kit.Part(MeshShape::Cylinder, {0.3f * scale, 1.4f * scale, 0.3f * scale}, at + Vector3{0, 0.7f * scale, 0}, palette::Trunk);
  kit.Part(MeshShape::Cone, {1.6f * scale, 2.4f * scale, 1.6f * scale}, at + Vector3{0, 2.4f * scale, 0}, leaves);
}

// The walls end at 2.2, where the roof begins (2.85 - 0.65), and the roof juts out 0.15 on each
// side. The door sits slightly proud of the wall at z = -1.5, so the two faces don't coincide.
void House(ModelKit& kit, Vector3 at, Color walls, Color roof) {
  kit.Box({3.0f, 2.2f, 3.0f}, at + Vector3{0, 1.1f, 0}, walls);
  kit.Part(MeshShape::Wedge, {3.3f, 1.3f, 3.3f}, at + Vector3{0, 2.85f, 0}, roof);
  kit.Box({0.7f, 1.2f, 0.05f}, at + Vector3{0, 0.6f, -1.52f}, palette::Trunk);
}

void Scenery() {
  GameObject* land = GameObject::Create("MenuScenery");
  ModelKit kit(*land);
  kit.Part(MeshShape::Plane, {240.0f, 1.0f, 240.0f}, {0.0f, -0.17f, 0.0f}, palette::Grass);
  Railway(kit, 0.0f);
  Railway(kit, GamePlayManager::kLaneOffset);
  const Color leaves[] = {palette::Leaf, Color::FromRgb(0x558b2f), Color::FromRgb(0x2e7d32)};
  for (int i = 0; i < 14; ++i) {
    // z runs from -30 to 54.5. The left row gets a tree at each step; the right row starts at i =
    // 5, where z = 2.5, with a tree at x = 5, z = 5.5. The remainders vary distance, size and
    // colour in a fixed pattern, so the view is the same each time.
    const float z = -30.0f + 6.5f * static_cast<float>(i);
    Tree(kit, {-9.0f - 2.5f * static_cast<float>(i % 3), 0, z}, 1.0f + 0.15f * static_cast<float>(i % 2), leaves[i % 3]);
    // None between the camera and the platform.
    if (z > 0.0f) Tree(kit, {5.0f + 2.0f * static_cast<float>((i + 1) % 3), 0, z + 3.0f}, 0.9f, leaves[(i + 1) % 3]);
  }
  // The platform the chosen train waits at.
  kit.Box({2.4f, 0.45f, 16.0f}, {-2.2f, 0.1f, -4.0f}, palette::Concrete);
  // The platform's top is at 0.325 and its track-side edge at x = -1.0; this strip lies just above
  // the top and just inside the edge.
  kit.Box({0.08f, 0.02f, 16.0f}, {-1.05f, 0.34f, -4.0f}, Color::FromRgb(0xffeb3b));
  kit.Box({1.8f, 0.15f, 8.0f}, {-2.6f, 2.7f, -4.0f}, palette::Red);
  // The posts reach from 0.3 to 2.7, so they start inside the platform and end inside the roof
  // without a gap.
  for (float z : {-7.0f, -1.0f}) kit.Box({0.14f, 2.4f, 0.14f}, {-3.1f, 1.5f, z}, palette::Black);
  kit.Box({0.9f, 0.5f, 0.08f}, {-2.4f, 2.2f, 0.0f}, palette::White);
  House(kit, {-14.0f, 0, 12.0f}, Color::FromRgb(0xfff3e0), palette::Red);
  House(kit, {-17.0f, 0, 24.0f}, Color::FromRgb(0xffe0b2), Color::FromRgb(0x5d4037));
  House(kit, {11.0f, 0, 20.0f}, Color::FromRgb(0xe3f2fd), Color::FromRgb(0x1565c0));
  // Hills on the horizon.
  kit.Part(MeshShape::Sphere, {60.0f, 22.0f, 30.0f}, {-30.0f, -4.0f, 95.0f}, Color::FromRgb(0x5f9e48));
  // The centres of both hills lie below ground, so only their caps show, with tops at y = 7 and y
  // = 8.
  kit.Part(MeshShape::Sphere, {70.0f, 28.0f, 30.0f}, {35.0f, -6.0f, 105.0f}, Color::FromRgb(0x4f8a3c));
}

void Trains() {
  const std::vector<engine::Prefab> trains = run::RunTemplates::Trains();
  // The smaller of the two numbers bounds the indices below, so neither the train total nor a
  // shorter template list can lead past the end.
  const int count = StaticClass::TotalTrains < static_cast<int>(trains.size()) ? StaticClass::TotalTrains : static_cast<int>(trains.size());
  // With no trains there is nothing to place, and the remainder taken below would divide by zero.
  if (count == 0) return;
  // A selection outside the range falls back to the first train.
  const int chosen = StaticClass::currentSelectedTrain >= 0 && StaticClass::currentSelectedTrain < count ? StaticClass::currentSelectedTrain : 0;
  engine::Instantiate(trains[static_cast<std::size_t>(chosen)], {.position = Vector3{0.0f, 0.0f, -1.0f}});

  // The step wraps round the list: with 12 trains and number 10 chosen, (10 + 4) % 12 gives number
  // 2.
  GameObject* passing = engine::Instantiate(trains[static_cast<std::size_t>((chosen + kPassingTrainStep) % count)],
                                            {.position = Vector3{GamePlayManager::kLaneOffset, 0.0f, kRideStartZ}});
  // Only z is moved, so the zeros for x and y in the target don't pull the train off the far
  // track. Linear easing keeps its speed even for the whole ride.
  engine::Tween::MoveTo(passing, {.to = {0.0f, 0.0f, kRideEndZ},
                                  .axes = engine::Axes::z,
                                  .time = kRideSeconds,
                                  .ease = engine::EaseType::linear,
                                  .loop = engine::LoopType::loop});
}

GameObject* CameraAndSun() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  // Beside the far track, looking back along the platform at the waiting train.
  camera->transform().SetPosition({7.5f, 3.4f, -9.0f});
  camera->transform().SetRotation(Quaternion::Euler(13.0f, -38.0f, 0.0f));
  // The fog is complete at 160, well before the far plane at 260, so distant shapes fade out
  // instead of being cut off.
  camera->AddComponent<engine::Camera>(engine::CameraDef{.fieldOfView = 55.0f,
                                                         .nearClip = 0.3f,
                                                         .farClip = 260.0f,
                                                         .backgroundColor = Color::FromRgb(0x87c8f0),
                                                         .fog = true,
                                                         .fogColor = Color::FromRgb(0xcfe6f5),
                                                         .fogStart = 50.0f,
                                                         .fogEnd = 160.0f});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Quaternion::Euler(50.0f, -35.0f, 0.0f));
  sun->AddComponent<engine::Light>(engine::LightDef{.color = Color::FromRgb(0xfff1d6),
                                                    .intensity = 1.05f,
                                                    .ambient = Color::FromRgb(0x7d8896)});
  return camera;
}

}  // namespace

GameObject* BuildMenuBackdrop() {
  GameObject* camera = CameraAndSun();
  Scenery();
  run::RunScenery::BuildRoadTraffic();
  Trains();
  return camera;
}

}  // namespace content::mainmenu
