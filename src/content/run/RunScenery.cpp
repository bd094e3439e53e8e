/*
 * Models the surroundings of the railway from simple shapes and attaches the triggers and
 * components that make them act during a run. Each theme is a block of equal length that starts
 * parked far behind the line, with its contents placed relative to the block so that moving the
 * root moves everything. The station, road and tutorial markers are separate roots standing at
 * their final positions. Small helpers create nodes, triggers and repeated models, and the theme
 * functions combine them with their own colours and spacing.
 */
#include "content/run/RunScenery.h"

#include <string>

#include "content/run/ModelKit.h"
#include "content/run/RunTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "run/BlockPickups.h"
#include "run/DestroyOverlapping.h"
#include "run/GamePlayManager.h"
#include "run/HideWhenPassed.h"
#include "run/RemoveObstacles.h"
#include "run/Tags.h"
#include "run/effects/HazardOutline.h"
#include "run/traffic/MovingAI.h"
#include "run/traffic/Truck2MoveAnimation.h"
#include "run/traffic/TruckMoveAnimation.h"

namespace content::run {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Quaternion;
using engine::Vector3;

constexpr float kBlockStart = -10.0f;
constexpr float kBlockLength = 85.0f;
// A block reaches from -10 to 75 in its own z, so its middle is -10 + 42.5 = 32.5. Full-length
// pieces are centred there, not on the block's origin.
constexpr float kBlockMid = kBlockStart + kBlockLength / 2;
// Midway between the lanes.
constexpr float kRailwayX = GamePlayManager::kLaneOffset / 2;
// Walls just outside both lanes: a train on the rails never touches them.
constexpr float kLeftWallX = -0.9f;
constexpr float kRightWallX = GamePlayManager::kLaneOffset + 0.9f;
// Parked blocks wait here, far behind the start.
constexpr float kParkedZ = -600.0f;

const Quaternion kAlongZ = Quaternion::Euler(90, 0, 0);
// A cylinder stands along y; this turn lays it along x, as an axle needs when the vehicle faces
// +z.
const Quaternion kAlongX = Quaternion::Euler(0, 0, 90);

// Without a parent the node becomes a root and the local position is its world position; with one,
// the position is measured from the parent.
GameObject& Node(const std::string& name, GameObject* parent, Vector3 local = {}) {
  GameObject* node = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  node->transform().SetLocalPosition(local);
  return *node;
}

// The centre shifts the box within the object, so a node can stay at its parent's origin while its
// volume lies elsewhere.
engine::BoxCollider& Trigger(GameObject& object, const std::string& tag, Vector3 size, Vector3 centre = {}) {
  object.SetTag(tag);
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter(centre);
  return *box;
}

// The point given is the foot of the tree. Offsets are scaled together with sizes, so a tree of
// another scale still stands on the ground: at scale 1 the trunk is 1.2 high and centred at 0.6,
// and the two cones overlap from 2.1 to 3.2.
void Tree(ModelKit& kit, Vector3 at, float scale, Color leaves) {
  kit.Part(MeshShape::Cylinder, Vector3{0.25f, 1.2f, 0.25f} * scale, at + Vector3{0, 0.6f * scale, 0}, palette::Trunk);
  kit.Part(MeshShape::Cone, Vector3{1.5f, 2.2f, 1.5f} * scale, at + Vector3{0, 2.1f * scale, 0}, leaves);
  kit.Part(MeshShape::Cone, Vector3{1.1f, 1.6f, 1.1f} * scale, at + Vector3{0, 2.9f * scale, 0}, leaves);
}

void House(ModelKit& kit, Vector3 at, Color walls, Color roof) {
  kit.Box({3.0f, 2.0f, 3.5f}, at + Vector3{0, 1.0f, 0}, walls);
  // The roof is two wedges back to back, the second turned half round, so the slopes fall away
  // from a common ridge. They are 1.2 high and centred at 2.6, which rests them on the 2.0 walls.
  kit.Part(MeshShape::Wedge, {3.2f, 1.2f, 1.9f}, at + Vector3{0, 2.6f, 0.9f}, roof);
  kit.Part(MeshShape::Wedge, {3.2f, 1.2f, 1.9f}, at + Vector3{0, 2.6f, -0.9f}, roof, Quaternion::Euler(0, 180, 0));
  // The wall face lies at z -1.75, so the door and windows at -1.76 stand slightly proud of it
  // instead of sharing its surface.
  kit.Box({0.7f, 1.2f, 0.05f}, at + Vector3{0, 0.6f, -1.76f}, palette::Trunk);
  kit.Box({0.6f, 0.6f, 0.05f}, at + Vector3{-0.9f, 1.3f, -1.76f}, palette::Window);
  kit.Box({0.6f, 0.6f, 0.05f}, at + Vector3{0.9f, 1.3f, -1.76f}, palette::Window);
}

void Building(ModelKit& kit, Vector3 at, Vector3 size, Color walls) {
  kit.Box(size, at + Vector3{0, size.y / 2, 0}, walls);
  // The cast drops the fraction, which keeps the top band below the roof: a height of 5 gives 3
  // bands, at 1.0, 2.6 and 4.2.
  const int floors = static_cast<int>(size.y / 1.6f);
  for (int f = 0; f < floors; ++f) {
    const float y = 1.0f + 1.6f * static_cast<float>(f);
    // Wider than the building by 0.04 but shorter in z, the band shows as a strip of glass on the
    // two faces along x and stays hidden inside the walls at the ends.
    kit.Box({size.x + 0.04f, 0.5f, size.z * 0.85f}, at + Vector3{0, y, 0}, Color::FromRgb(0xbfe3ff));
  }
  kit.Box({size.x + 0.2f, 0.2f, size.z + 0.2f}, at + Vector3{0, size.y + 0.1f, 0}, Color::FromRgb(0x555a60));
}

// Fence posts along both walls, so the edge of the railway reads at a glance.
void WallsAndFences(GameObject& block, Color fence) {
  for (float x : {kLeftWallX, kRightWallX}) {
    GameObject& wall = Node(x < 0 ? "LeftWall" : "RightWall", &block, {x, 0, 0});
    // The wall node sits at the block's z origin, so the box is moved to the block's middle to
    // cover its full length.
    Trigger(wall, tag::SideWalls, {0.1f, 1.5f, kBlockLength}, {0, 0.6f, kBlockMid});
    ModelKit kit(wall);
    kit.Box({0.05f, 0.06f, kBlockLength}, {0, 0.35f, kBlockMid}, fence);
    // Posts start one unit inside the block and stand 5 apart, from -9 to 71; the next would be at
    // 76, past the end at 75.
    for (float z = kBlockStart + 1.0f; z < kBlockStart + kBlockLength; z += 5.0f) {
      kit.Box({0.08f, 0.45f, 0.08f}, {0, 0.22f, z}, fence);
    }
  }
}

void ThemeTrigger(GameObject& block) {
  // Stands 20 units past the block's near edge and midway between the lanes, with a width of 3.
  GameObject& spawner = Node("ThemeSpawner", &block, {kRailwayX, 0, 10.0f});
  Trigger(spawner, tag::ThemeSpawner, {3.0f, 3.0f, 0.5f}, {0, 1.0f, 0});
}

// Rows of coins on the lanes; each row lies on one lane.
void CoinRows(GameObject& block, std::initializer_list<std::pair<int, float>> rows) {
  GameObject& coins = Node("Coins", &block);
  int n = 0;
  for (const auto& [lane, startZ] : rows) {
    for (int i = 0; i < 6; ++i) {
      // Coins in a row are 1.6 apart, so a row starting at 14 ends at 22. The counter runs on
      // across rows, which keeps the names unique within a block: four rows give Coin0 to Coin23.
      GameObject& coin = Node("Coin" + std::to_string(n++), &coins,
                              {lane * GamePlayManager::kLaneOffset, 0.55f, startZ + 1.6f * static_cast<float>(i)});
      RunTemplates::BuildCoin(coin);
    }
  }
}

// A road bridge high over the railway with a truck crossing it for ever.
template <typename Shuttle>
void TruckBridge(GameObject& block, float z, Color truckColour) {
  GameObject& bridge = Node("Bridge", &block, {0, 0, z});
  ModelKit kit(bridge);
  // High enough that the camera riding behind the train passes underneath.
  constexpr float kDeck = 6.4f;
  // The deck is centred on x 2 and runs from -29 to 33. Its pillars are placed by hand in the line
  // below; the inner pair, at -2.6 and 3.8, leaves the railway open between them.
  kit.Box({62.0f, 0.35f, 4.0f}, {2.0f, kDeck, 0}, palette::Concrete);
  kit.Box({62.0f, 0.05f, 3.2f}, {2.0f, kDeck + 0.2f, 0}, palette::Asphalt);
  for (float side : {-1.9f, 1.9f}) kit.Box({62.0f, 0.4f, 0.1f}, {2.0f, kDeck + 0.45f, side}, palette::White);
  for (float x : {-2.6f, 3.8f, -14.0f, 16.0f}) kit.Box({0.8f, kDeck, 2.4f}, {x, kDeck / 2, 0}, palette::Concrete);
  // Obstacles laid under the deck would be hidden by it; clear them, and any stray coin.
  GameObject& clear = Node("UnderBridge", &bridge, {kRailwayX, 0, 0});
  // Built directly rather than with Trigger, so the object keeps its default tag. The volume is as
  // deep as the deck, 4 units, and sits at rail level, not up on the bridge.
  auto* volume = clear.AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({3.0f, 2.0f, 4.0f});
  volume->SetCenter({0, 1.0f, 0});
  clear.AddComponent<DestroyOverlapping>();

  // Trucks face their own +z; the shuttle turns them along the deck.
  GameObject& truck = Node("Truck", &bridge, {0, kDeck + 0.2f, 0.8f});
  // The template argument chooses only this component; the bridge and the truck's body are the
  // same for each shuttle type.
  truck.AddComponent<Shuttle>();
  truck.AddComponent<HazardOutline>()->color = palette::HazardOutline;
  ModelKit t(truck);
  t.Box({1.4f, 1.3f, 1.2f}, {0, 0.85f, 1.3f}, truckColour);
  t.Box({1.3f, 0.5f, 0.05f}, {0, 1.15f, 1.92f}, palette::Window);
  t.Box({1.5f, 1.7f, 3.0f}, {0, 1.05f, -0.9f}, palette::White);
  t.Box({1.52f, 0.2f, 3.02f}, {0, 0.6f, -0.9f}, truckColour);
  for (float zz : {1.3f, -0.3f, -1.8f}) {
    for (float x : {-0.7f, 0.7f}) t.Part(MeshShape::Cylinder, {0.55f, 0.2f, 0.55f}, {x, 0.28f, zz}, palette::Wheel, kAlongX);
  }
}

// Hides the object once the train has left its far end, this far beyond its own z, behind.
void HiddenWhenPassed(GameObject& object, float reach) { object.AddComponent<HideWhenPassed>()->reach = reach; }

// The common base of the themes: a parked root with its ground, its theme trigger and the
// component that hides it. Callers add the rest as children or components, so it all travels with
// the block.
GameObject& Block(const std::string& name, Color ground) {
  GameObject& block = Node(name, nullptr, {0, 0, kParkedZ});
  // The ground lies at -0.14, just under the asphalt strips centred at -0.12, so the two surfaces
  // do not fight for the same height. The kit can be a temporary because the renderer belongs to
  // the block.
  ModelKit(block).Part(MeshShape::Plane, {140.0f, 1.0f, kBlockLength}, {kRailwayX, -0.14f, kBlockMid}, ground);
  ThemeTrigger(block);
  // The run shows a block again when it moves it ahead.
  HiddenWhenPassed(block, kBlockStart + kBlockLength);
  return block;
}

GameObject* Meadow() {
  GameObject& block = Block("Theme_Meadow", palette::Grass);
  WallsAndFences(block, palette::White);
  GameObject& scenery = Node("Scenery", &block);
  ModelKit kit(scenery);
  for (int i = 0; i < 9; ++i) {
    const float z = kBlockStart + 4.0f + 9.0f * static_cast<float>(i);
    // Remainders of i vary the rows without random numbers, so the block looks the same each time:
    // the left trees step through x -4.5, -6.5 and -8.5. Those on the right stand 4 units further
    // along, so the two sides are not level.
    Tree(kit, {-4.5f - 2.0f * static_cast<float>(i % 3), 0, z}, 0.9f + 0.1f * static_cast<float>(i % 2), palette::Leaf);
    Tree(kit, {6.0f + 2.5f * static_cast<float>((i + 1) % 3), 0, z + 4.0f}, 1.0f, Color::FromRgb(0x558b2f));
  }
  House(kit, {-11.0f, 0, 25.0f}, Color::FromRgb(0xfff3e0), palette::Red);
  House(kit, {13.0f, 0, 48.0f}, Color::FromRgb(0xffe0b2), Color::FromRgb(0x5d4037));
  // A windmill on the hill.
  kit.Part(MeshShape::Cylinder, {1.6f, 6.0f, 1.6f}, {-18.0f, 3.0f, 60.0f}, palette::White);
  kit.Part(MeshShape::Cone, {2.0f, 1.5f, 2.0f}, {-18.0f, 6.7f, 60.0f}, palette::Red);
  // The two bars are turned 35 and -55 degrees, 90 apart, and so form the cross of the sails.
  // Their z of 58.9 keeps them clear of the tower, whose near side is at 59.2.
  kit.Part(MeshShape::Box, {0.3f, 7.0f, 0.1f}, {-18.0f, 5.8f, 58.9f}, palette::Trunk, Quaternion::Euler(0, 0, 35));
  kit.Part(MeshShape::Box, {0.3f, 7.0f, 0.1f}, {-18.0f, 5.8f, 58.9f}, palette::Trunk, Quaternion::Euler(0, 0, -55));
  for (int i = 0; i < 6; ++i) {
    kit.Part(MeshShape::Cylinder, {0.9f, 0.8f, 0.9f}, {5.0f + 1.2f * static_cast<float>(i % 3), 0.45f, 20.0f + 1.3f * static_cast<float>(i)},
             Color::FromRgb(0xe6c35c), kAlongX);
  }
  CoinRows(block, {{0, 14.0f}, {1, 30.0f}, {0, 44.0f}, {1, 62.0f}});
  TruckBridge<TruckMoveAnimation>(block, 54.0f, Color::FromRgb(0x1e88e5));
  return &block;
}

GameObject* Town() {
  GameObject& block = Block("Theme_Town", Color::FromRgb(0x9e9e9e));
  WallsAndFences(block, Color::FromRgb(0x607d8b));
  GameObject& scenery = Node("Scenery", &block);
  ModelKit kit(scenery);
  const Color walls[] = {Color::FromRgb(0xef9a9a), Color::FromRgb(0x90caf9), Color::FromRgb(0xfff59d),
                         Color::FromRgb(0xa5d6a7), Color::FromRgb(0xce93d8), Color::FromRgb(0xffcc80)};
  for (int i = 0; i < 8; ++i) {
    const float z = kBlockStart + 5.0f + 10.0f * static_cast<float>(i);
    // The colour index wraps round because there are more buildings than colours. The right side
    // is shifted by 3 of the 6, so the two built in one pass never match. Heights here cycle
    // through 5, 8 and 11.
    Building(kit, {-9.0f, 0, z}, {5.0f, 5.0f + 3.0f * static_cast<float>(i % 3), 7.0f}, walls[i % 6]);
    Building(kit, {11.0f, 0, z + 5.0f}, {5.0f, 4.0f + 2.5f * static_cast<float>((i + 2) % 4), 7.0f}, walls[(i + 3) % 6]);
  }
  // Street along the left with lamps; a platform along the right lane.
  kit.Box({4.0f, 0.02f, kBlockLength}, {-4.0f, -0.12f, kBlockMid}, palette::Asphalt);
  for (float z = kBlockStart + 3.0f; z < kBlockStart + kBlockLength; z += 12.0f) {
    kit.Box({0.12f, 3.0f, 0.12f}, {-1.8f, 1.5f, z}, palette::Black);
    // The last argument makes the lamp globe emissive; the rotation before it is spelled out only
    // to reach that parameter.
    kit.Part(MeshShape::Sphere, {0.35f, 0.35f, 0.35f}, {-1.8f, 3.1f, z}, Color::FromRgb(0xfff8e1), Quaternion(), true);
  }
  kit.Box({2.2f, 0.45f, 22.0f}, {3.4f, 0.1f, 30.0f}, palette::Concrete);
  // The platform's top is at 0.325 and its track side at x 2.3, so this thin stripe lies just
  // above the surface, along the edge.
  kit.Box({0.08f, 0.02f, 22.0f}, {2.35f, 0.34f, 30.0f}, Color::FromRgb(0xffeb3b));
  kit.Box({2.0f, 0.12f, 8.0f}, {3.8f, 2.6f, 30.0f}, Color::FromRgb(0x37474f));
  for (float z : {26.5f, 33.5f}) kit.Box({0.12f, 2.3f, 0.12f}, {4.2f, 1.45f, z}, palette::Black);
  CoinRows(block, {{1, 12.0f}, {0, 26.0f}, {1, 40.0f}, {0, 60.0f}});
  // Placed in the right lane 2 units beyond the last coin of the row that starts at 40 and ends at
  // 48.
  GameObject& magnet = Node("Magnet", &block, {GamePlayManager::kLaneOffset, 0.6f, 50.0f});
  RunTemplates::BuildMagnet(magnet);
  TruckBridge<Truck2MoveAnimation>(block, 68.0f, Color::FromRgb(0xe53935));
  return &block;
}

GameObject* Canyon() {
  GameObject& block = Block("Theme_Canyon", palette::Sand);
  WallsAndFences(block, palette::Trunk);
  GameObject& scenery = Node("Scenery", &block);
  ModelKit kit(scenery);
  for (int i = 0; i < 7; ++i) {
    const float z = kBlockStart + 6.0f + 12.0f * static_cast<float>(i);
    const float h = 6.0f + 3.0f * static_cast<float>(i % 3);
    // Half the height is used as the centre, so a rock of 6, 9 or 12 stands on the ground. Rocks
    // are 11 deep and 12 apart, which leaves a gap of one unit between neighbours.
    kit.Box({6.0f, h, 11.0f}, {-10.0f - static_cast<float>(i % 2), h / 2, z}, palette::Rock);
    kit.Box({6.5f, 0.6f, 11.5f}, {-10.0f - static_cast<float>(i % 2), h, z}, Color::FromRgb(0xc1834f));
    kit.Box({6.0f, h * 0.8f, 11.0f}, {12.0f + static_cast<float>(i % 2), h * 0.4f, z + 6.0f}, Color::FromRgb(0xb5643c));
  }
  for (int i = 0; i < 8; ++i) {
    // Odd numbers go to the right of the line and even ones to the left; i % 3 then shifts each by
    // up to 2 units towards -x to break up the row.
    const Vector3 at{(i % 2 ? 4.0f : -3.5f) - static_cast<float>(i % 3), 0, kBlockStart + 8.0f + 9.0f * static_cast<float>(i)};
    const Color cactus = Color::FromRgb(0x2e7d32);
    kit.Part(MeshShape::Capsule, {0.4f, 2.0f, 0.4f}, at + Vector3{0, 1.0f, 0}, cactus);
    kit.Part(MeshShape::Capsule, {0.25f, 0.8f, 0.25f}, at + Vector3{0.4f, 1.3f, 0}, cactus);
    kit.Part(MeshShape::Capsule, {0.25f, 0.7f, 0.25f}, at + Vector3{-0.35f, 1.0f, 0}, cactus);
  }
  // Water tower by the line.
  kit.Part(MeshShape::Cylinder, {2.0f, 2.0f, 2.0f}, {5.5f, 4.5f, 35.0f}, Color::FromRgb(0x8d6e63));
  // The tower stacks without gaps: legs up to 3.5, tank from 3.5 to 5.5, and this roof from there
  // up. A change to one height has to be carried through the others.
  kit.Part(MeshShape::Cone, {2.2f, 0.8f, 2.2f}, {5.5f, 5.9f, 35.0f}, Color::FromRgb(0x5d4037));
  for (float dx : {-0.7f, 0.7f}) {
    for (float dz : {-0.7f, 0.7f}) kit.Box({0.15f, 3.5f, 0.15f}, {5.5f + dx, 1.75f, 35.0f + dz}, palette::Trunk);
  }
  // A rock arch over the line: nothing may be laid under its shadowed span.
  kit.Box({1.5f, 7.0f, 3.0f}, {-2.0f, 3.5f, 22.0f}, palette::Rock);
  kit.Box({1.5f, 7.0f, 3.0f}, {3.2f, 3.5f, 22.0f}, palette::Rock);
  kit.Box({7.0f, 1.4f, 3.2f}, {kRailwayX, 7.7f, 22.0f}, Color::FromRgb(0xb5643c));
  GameObject& arch = Node("UnderArch", &block, {kRailwayX, 0, 22.0f});
  // The volume is 3 deep, like the pillars, and carries none of the tags used for walls or theme
  // triggers; RemoveObstacles is what gives it its effect.
  Trigger(arch, "Untagged", {3.0f, 2.0f, 3.0f}, {0, 1.0f, 0});
  arch.AddComponent<RemoveObstacles>();
  CoinRows(block, {{0, 8.0f}, {1, 28.0f}, {0, 46.0f}, {1, 58.0f}});
  TruckBridge<TruckMoveAnimation>(block, 66.0f, Color::FromRgb(0xfdd835));
  return &block;
}

}  // namespace

// The list order is meadow, town, canyon, and the caller receives it as it stands. All three
// blocks are parked at the same spot until something moves them.
std::vector<GameObject*> RunScenery::BuildThemes() {
  std::vector<GameObject*> blocks{Meadow(), Town(), Canyon()};
  // Made last, so that it finds every coin of its block.
  for (GameObject* block : blocks) block->AddComponent<BlockPickups>();
  return blocks;
}

void RunScenery::BuildStartStation() {
  GameObject& station = Node("StartStation", nullptr, {0, 0, 0});
  ModelKit kit(station);
  // Rails under the carriages, behind piece 0.
  for (float x : {0.0f, GamePlayManager::kLaneOffset}) {
    // The ballast runs from z -14 to -2 under each lane, with two rails 0.3 to either side of the
    // lane's centre and a red block near the far end at -13.8.
    kit.Box({1.05f, 0.06f, 12.0f}, {x, -0.12f, -8.0f}, palette::Ballast);
    for (float r : {-0.3f, 0.3f}) kit.Box({0.06f, 0.07f, 12.0f}, {x + r, -0.02f, -8.0f}, palette::Rail);
    kit.Box({0.9f, 0.5f, 0.3f}, {x, 0.15f, -13.8f}, palette::Red);
  }
  kit.Box({2.4f, 0.45f, 14.0f}, {-2.2f, 0.1f, -6.0f}, palette::Concrete);
  kit.Box({0.08f, 0.02f, 14.0f}, {-1.05f, 0.34f, -6.0f}, Color::FromRgb(0xffeb3b));
  // The canopy keeps to the platform's far side: the camera starts right above the platform
  // and a wider roof would fill a quarter of the first view.
  kit.Box({1.4f, 0.15f, 6.0f}, {-3.3f, 2.6f, -6.0f}, palette::Red);
  for (float z : {-8.5f, -3.5f}) kit.Box({0.14f, 2.3f, 0.14f}, {-3.6f, 1.45f, z}, palette::Black);
  kit.Box({0.9f, 0.5f, 0.08f}, {-3.0f, 2.15f, -3.0f}, palette::White);
  kit.Part(MeshShape::Plane, {20.0f, 1.0f, 30.0f}, {kRailwayX, -0.16f, -10.0f}, palette::Grass);
  // The station's ground is 30 long and centred at -10, so it ends at 5; with that reach the
  // station is hidden only once all of it is behind.
  HiddenWhenPassed(station, 5.0f);
}

void RunScenery::BuildRoadTraffic() {
  GameObject& road = Node("Road", nullptr, {-5.5f, 0, 0});
  // A length of 260 centred at 110 covers z -20 to 240, and 240 is also the reach given below.
  // Lengthening the road means changing both.
  ModelKit(road).Box({3.0f, 0.02f, 260.0f}, {0, -0.12f, 110.0f}, palette::Asphalt);
  // The cars keep to the road; once the train has left the road behind, they go with it.
  HiddenWhenPassed(road, 240.0f);
  // Cars run along the railway with their nose on their own +x, the way the shuttle turns them.
  const struct {
    float z;
    int run;
    Color colour;
  } cars[] = {{70.0f, 40, Color::FromRgb(0xff7043)}, {140.0f, 60, Color::FromRgb(0x26c6da)},
              {210.0f, 50, Color::FromRgb(0xffee58)}};
  for (const auto& c : cars) {
    // Cars are children of the road, so these offsets count from its x of -5.5 and put them at x
    // -4.8.
    GameObject& car = Node("Car", &road, {0.7f, 0, c.z});
    car.AddComponent<MovingAI>()->moveValue = c.run;
    car.AddComponent<HazardOutline>()->color = palette::HazardOutline;
    ModelKit kit(car);
    kit.Box({1.8f, 0.5f, 0.9f}, {0, 0.4f, 0}, c.colour);
    kit.Box({1.0f, 0.4f, 0.85f}, {-0.1f, 0.85f, 0}, palette::Window);
    for (float x : {-0.55f, 0.55f}) {
      for (float zz : {-0.45f, 0.45f}) {
        // These wheels lie along z, unlike the trucks' along x, because a car's nose points to +x.
        // With a diameter of 0.36 and a centre at 0.18 they just touch the car's base.
        kit.Part(MeshShape::Cylinder, {0.36f, 0.15f, 0.36f}, {x, 0.18f, zz}, palette::Wheel, Quaternion::Euler(90, 0, 0));
      }
    }
  }
}

// Returns one gate per tutorial step, in step order. The tag doubles as the object's name.
std::vector<GameObject*> RunScenery::BuildTutorialMarkers() {
  std::vector<GameObject*> markers;
  const struct {
    const char* tag;
    float z;
    Color colour;
  } defs[] = {{tag::Tutorial1, kTutorial1Z, Color::FromRgb(0x29b6f6)},
              {tag::Tutorial2, kTutorial2Z, Color::FromRgb(0xffa726)},
              {tag::Tutorial3, kTutorial3Z, Color::FromRgb(0x66bb6a)}};
  for (const auto& d : defs) {
    GameObject& marker = Node(d.tag, nullptr, {kRailwayX, 0, d.z});
    // The trigger is a thin sheet at the marker's own z, while the posts and sign stand 0.4
    // further on, so a train meets the trigger before it reaches the visible gate.
    Trigger(marker, d.tag, {3.2f, 1.5f, 0.1f}, {0, 0.6f, 0});
    ModelKit kit(marker);
    for (float x : {-1.6f, 1.6f}) kit.Box({0.1f, 2.6f, 0.1f}, {x, 1.3f, 0.4f}, palette::White);
    kit.Box({3.4f, 0.5f, 0.08f}, {0, 2.5f, 0.4f}, d.colour);
    // Flattened to 0.1 and turned -90 degrees about z, the cone becomes an arrow pointing to +x,
    // set slightly in front of the board so that it stays visible.
    kit.Part(MeshShape::Cone, {0.4f, 0.5f, 0.1f}, {0, 2.5f, 0.35f}, palette::White, Quaternion::Euler(0, 0, -90), true);
    markers.push_back(&marker);
  }
  return markers;
}

}  // namespace content::run
