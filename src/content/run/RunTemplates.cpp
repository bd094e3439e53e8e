/*
 * Builds the run's trains, blasts, track pieces, obstacles, passengers and pickups out of plain
 * shapes, colliders and components. The public functions return prefabs, a name paired with a
 * function that later fills the object it is handed, except the coin and magnet builders, which
 * work at once on an object the caller passes in. ModelKit adds the shapes, in a frame set by an
 * optional rotation, while sizes set straight on a collider are in the object's own frame.
 * Positions in the returned lists carry meaning: trains and blasts share one style table, and
 * obstacles follow the run's own table.
 */
#include "content/run/RunTemplates.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "content/run/ModelKit.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "run/CurvedTrack.h"
#include "run/DestroyItself.h"
#include "run/GamePlayManager.h"
#include "run/ObstacleBodyReset.h"
#include "run/ObstacleKinds.h"
#include "run/ObstaclesInTrack.h"
#include "run/PassengersInTrack.h"
#include "run/RemoveObstacles.h"
#include "run/Tags.h"
#include "run/TrainComponents.h"
#include "run/TrainMovement.h"
#include "run/effects/BlastAnimation.h"
#include "run/effects/DestroyEffectItself.h"
#include "run/effects/HazardOutline.h"
#include "run/effects/PassengerJump.h"

namespace content::run {
namespace {

using engine::Color;
using engine::MeshShape;
using engine::Quaternion;
using engine::Vector3;

// Handed to a ModelKit, these turns let the parts of a turned object be written with x across the
// track and z along it. A collider added straight to the root does not pass through the kit, so
// its size and centre have to be converted by hand.
const Quaternion kQuarterTurn = Quaternion::Euler(0, 90, 0);
const Quaternion kHalfTurn = Quaternion::Euler(0, 180, 0);
// Shapes stand along y; these lay them along z (travel) or x (across).
const Quaternion kAlongZ = Quaternion::Euler(90, 0, 0);
// A part's size is given before its turn. A wheel of {0.28, 0.06, 0.28} is 0.06 thick along its
// own y, and this turn lays that thickness across the track, like an axle.
const Quaternion kAlongX = Quaternion::Euler(0, 0, 90);

// --- Trains --------------------------------------------------------------------------------

enum class Kind { Steam, Diesel, Bullet };

// One look shared by a train and its blast: the kind picks the engine model, and the colours dress
// the engine and carriages and tint the debris.
struct TrainStyle {
  const char* name;
  Kind kind;
  Color body;
  Color trim;
  Color roof;
  // Styles that leave this out of their table row get two carriages; the last three rows ask for
  // three.
  int carriages = 2;
};

// The row number is the identity of a train: row i becomes entry i of both Trains() and Blasts(),
// and trainID i + 1. Inserting or reordering rows renumbers the trains after that point, so new
// styles belong at the end.
const TrainStyle kTrainStyles[] = {
    {"Crimson Steamer", Kind::Steam, Color::FromRgb(0xc62828), Color::FromRgb(0xffd54f), Color::FromRgb(0x3e2723)},
    {"Blue Hauler", Kind::Diesel, Color::FromRgb(0x1e6fd9), Color::FromRgb(0xffffff), Color::FromRgb(0x263238)},
    {"Forest Steamer", Kind::Steam, Color::FromRgb(0x2e7d32), Color::FromRgb(0xd4af37), Color::FromRgb(0x1b1b1b)},
    {"Sunbeam", Kind::Diesel, Color::FromRgb(0xfbc02d), Color::FromRgb(0x212121), Color::FromRgb(0x5d4037)},
    {"Violet Arrow", Kind::Bullet, Color::FromRgb(0x7b1fa2), Color::FromRgb(0xe1bee7), Color::FromRgb(0x4a148c)},
    {"Ember", Kind::Steam, Color::FromRgb(0xef6c00), Color::FromRgb(0x263238), Color::FromRgb(0x3e2723)},
    {"Lagoon", Kind::Diesel, Color::FromRgb(0x00897b), Color::FromRgb(0xfff3e0), Color::FromRgb(0x004d40)},
    {"Midnight", Kind::Steam, Color::FromRgb(0x212121), Color::FromRgb(0xffc107), Color::FromRgb(0x111111)},
    {"Red Comet", Kind::Bullet, Color::FromRgb(0xf5f5f5), Color::FromRgb(0xd32f2f), Color::FromRgb(0x9e9e9e)},
    {"Navy Freighter", Kind::Diesel, Color::FromRgb(0x1a237e), Color::FromRgb(0xb0bec5), Color::FromRgb(0x0d1445)},
    {"Candy Express", Kind::Bullet, Color::FromRgb(0xf06292), Color::FromRgb(0xffffff), Color::FromRgb(0xad1457)},
    {"Old Timer", Kind::Steam, Color::FromRgb(0x6d4c41), Color::FromRgb(0xbcaaa4), Color::FromRgb(0x3e2723)},
    {"Golden Crown", Kind::Bullet, Color::FromRgb(0xffca28), Color::FromRgb(0x6d4c41), Color::FromRgb(0xff8f00), 3},
    {"Silver Bolt", Kind::Bullet, Color::FromRgb(0xcfd8dc), Color::FromRgb(0x00e5ff), Color::FromRgb(0x607d8b), 3},
    {"Royal Steamer", Kind::Steam, Color::FromRgb(0x4527a0), Color::FromRgb(0xffd700), Color::FromRgb(0x1a0f4d), 3},
};

// Four wheels, set at 0.32 of the length on either side of the middle: a length of 2.0 puts them
// at z -0.64 and 0.64. The default y is half the 0.28 wheel size, so the wheels touch y 0; a
// larger y lifts them for a model that rides higher.
void Wheels(ModelKit& kit, float length, float y = 0.14f) {
  for (float z : {-length * 0.32f, length * 0.32f}) {
    for (float x : {-0.33f, 0.33f}) {
      kit.Part(MeshShape::Cylinder, {0.28f, 0.06f, 0.28f}, {x, y, z}, palette::Wheel, kAlongX);
    }
  }
}

// The front is at +z, the way the train travels: chimney, lamp and cowcatcher lie ahead of the
// middle, the cab behind it. Bands and windows are slightly wider than what they wrap (0.6 round a
// 0.58 boiler, 0.76 over a 0.74 cab), since at equal size their faces would coincide or be hidden.
void SteamEngine(ModelKit& kit, const TrainStyle& s) {
  kit.Box({0.72f, 0.12f, 2.0f}, {0, 0.22f, 0}, palette::Black);                                       // frame
  kit.Part(MeshShape::Cylinder, {0.58f, 1.35f, 0.58f}, {0, 0.56f, 0.22f}, s.body, kAlongZ);           // boiler
  kit.Part(MeshShape::Cylinder, {0.6f, 0.06f, 0.6f}, {0, 0.56f, 0.6f}, s.trim, kAlongZ);              // band
  kit.Part(MeshShape::Cylinder, {0.6f, 0.06f, 0.6f}, {0, 0.56f, -0.1f}, s.trim, kAlongZ);             // band
  kit.Part(MeshShape::Cylinder, {0.18f, 0.36f, 0.18f}, {0, 0.98f, 0.72f}, palette::Black);            // chimney
  kit.Part(MeshShape::Cylinder, {0.26f, 0.06f, 0.26f}, {0, 1.17f, 0.72f}, s.trim);                    // chimney lip
  kit.Part(MeshShape::Sphere, {0.22f, 0.2f, 0.22f}, {0, 0.88f, 0.25f}, s.trim);                       // dome
  kit.Box({0.74f, 0.72f, 0.62f}, {0, 0.7f, -0.68f}, s.body);                                          // cab
  kit.Box({0.8f, 0.08f, 0.74f}, {0, 1.1f, -0.68f}, s.roof);                                           // cab roof
  kit.Box({0.76f, 0.22f, 0.3f}, {0, 0.82f, -0.68f}, palette::Window);                                 // cab windows
  kit.Part(MeshShape::Wedge, {0.7f, 0.22f, 0.26f}, {0, 0.2f, 1.08f}, palette::Red);                   // cowcatcher
  kit.Part(MeshShape::Sphere, {0.14f, 0.14f, 0.06f}, {0, 0.6f, 0.92f}, Color::FromRgb(0xfff59d), Quaternion(), true);
  Wheels(kit, 2.0f, 0.16f);
}

void DieselEngine(ModelKit& kit, const TrainStyle& s) {
  kit.Box({0.72f, 0.12f, 2.0f}, {0, 0.22f, 0}, palette::Black);
  kit.Box({0.6f, 0.5f, 1.2f}, {0, 0.53f, -0.35f}, s.body);                   // long hood
  kit.Box({0.62f, 0.06f, 1.22f}, {0, 0.8f, -0.35f}, s.roof);
  kit.Box({0.74f, 0.72f, 0.7f}, {0, 0.64f, 0.6f}, s.body);                   // cab
  kit.Box({0.76f, 0.22f, 0.5f}, {0, 0.78f, 0.62f}, palette::Window);
  // The cab's front face is at z 0.6 + 0.35 = 0.95 and this pane reaches 0.98, so it shows in
  // front of the cab instead of sinking into it.
  kit.Box({0.6f, 0.22f, 0.04f}, {0, 0.78f, 0.96f}, palette::Window);         // windscreen
  kit.Box({0.78f, 0.08f, 0.76f}, {0, 1.02f, 0.6f}, s.roof);
  kit.Box({0.76f, 0.08f, 2.0f}, {0, 0.36f, 0}, s.trim);                      // stripe
  kit.Part(MeshShape::Sphere, {0.12f, 0.12f, 0.05f}, {-0.22f, 0.44f, 0.97f}, Color::FromRgb(0xfff59d), Quaternion(), true);
  kit.Part(MeshShape::Sphere, {0.12f, 0.12f, 0.05f}, {0.22f, 0.44f, 0.97f}, Color::FromRgb(0xfff59d), Quaternion(), true);
  Wheels(kit, 2.0f);
}

void BulletEngine(ModelKit& kit, const TrainStyle& s) {
  kit.Box({0.72f, 0.62f, 1.5f}, {0, 0.55f, -0.25f}, s.body);
  // The capsule is 1.3 long around z 0.5, so its tip is at 1.15, where the lamp sits, and its rear
  // end is buried in the body to hide the joint. Moving or resizing the nose means moving the lamp
  // too.
  kit.Part(MeshShape::Capsule, {0.72f, 1.3f, 0.62f}, {0, 0.5f, 0.5f}, s.body, kAlongZ);    // nose
  kit.Part(MeshShape::Sphere, {0.5f, 0.3f, 0.5f}, {0, 0.72f, 0.62f}, palette::Window);      // cockpit
  kit.Box({0.74f, 0.14f, 1.5f}, {0, 0.62f, -0.25f}, palette::Window);                       // window band
  kit.Box({0.74f, 0.07f, 1.52f}, {0, 0.4f, -0.25f}, s.trim);                                // stripe
  kit.Box({0.5f, 0.06f, 1.4f}, {0, 0.88f, -0.3f}, s.roof);
  kit.Part(MeshShape::Sphere, {0.1f, 0.08f, 0.05f}, {0, 0.36f, 1.15f}, Color::FromRgb(0xfff59d), Quaternion(), true);
  Wheels(kit, 1.8f, 0.12f);
}

void Carriage(ModelKit& kit, const TrainStyle& s) {
  kit.Box({0.72f, 0.12f, 2.0f}, {0, 0.22f, 0}, palette::Black);
  kit.Box({0.74f, 0.62f, 1.9f}, {0, 0.6f, 0}, s.body);
  kit.Box({0.76f, 0.18f, 1.6f}, {0, 0.7f, 0}, palette::Window);
  kit.Box({0.76f, 0.06f, 1.9f}, {0, 0.42f, 0}, s.trim);
  // The cylinder is flattened before it is laid down: its own z size of 0.3 becomes the height,
  // giving a low arched roof 0.78 wide and 1.92 long. Its lower half is sunk into the body, whose
  // top is at 0.91.
  kit.Part(MeshShape::Cylinder, {0.78f, 1.92f, 0.3f}, {0, 0.92f, 0}, s.roof, kAlongZ);
  Wheels(kit, 1.9f);
}

// Lays the engine at the root and the carriages behind it, and hands them all to TrainMovement.
// The index must be a valid row of the style table; it is not checked here.
void BuildTrain(engine::GameObject& root, int index) {
  const TrainStyle& style = kTrainStyles[index];
  root.transform().SetPosition({0, 0, RunTemplates::kTrainStartZ});
  auto* mover = root.AddComponent<TrainMovement>();
  mover->trainID = index + 1;

  engine::GameObject* engineCar = engine::GameObject::Create("Engine", &root.transform());
  ModelKit engineKit(*engineCar);
  switch (style.kind) {
    case Kind::Steam: SteamEngine(engineKit, style); break;
    case Kind::Diesel: DieselEngine(engineKit, style); break;
    case Kind::Bullet: BulletEngine(engineKit, style); break;
  }
  // Only the engine gets a volume, so it alone meets the gates, obstacles and pickups; the
  // carriages are drawn but have no collider. At 0.7 wide it fits inside the 0.9 wide lane gates.
  auto* volume = engineCar->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({0.7f, 0.8f, 1.8f});
  volume->SetCenter({0, 0.5f, 0});
  engineCar->AddComponent<TrainComponents>();
  mover->trainEngine = engineCar;
  // The engine goes in first and the carriages follow from front to back, so the position in tyres
  // is also the place in the train.
  mover->tyres.push_back(engineCar);

  for (int i = 1; i <= style.carriages; ++i) {
    engine::GameObject* car = engine::GameObject::Create("Carriage" + std::to_string(i), &root.transform());
    // Carriages trail towards -z: the first is one spacing behind the engine, the second two.
    car->transform().SetLocalPosition({0, 0, -RunTemplates::kCarriageSpacing * static_cast<float>(i)});
    ModelKit carKit(*car);
    Carriage(carKit, style);
    mover->tyres.push_back(car);
  }
}

// Uses the same style row as the train with this index, so the wreck matches the train that
// crashed. The fireball has to stay the first child created, as it is known by its place; the
// floor and debris come after it.
void BuildBlast(engine::GameObject& root, int index) {
  const TrainStyle& style = kTrainStyles[index];
  root.AddComponent<BlastAnimation>()->explosionRadius = 4.0f;
  // Child 0: the fireball, shown by the crash, gone by itself after a while.
  engine::GameObject* fire = engine::GameObject::Create("Explosion", &root.transform());
  fire->SetActive(false);
  fire->AddComponent<DestroyEffectItself>();
  ModelKit(*fire)
      .Part(MeshShape::Sphere, {1.6f, 1.4f, 1.6f}, {0, 0.7f, 0}, Color::FromRgb(0xff7a1a), Quaternion(), true)
      .Part(MeshShape::Sphere, {1.0f, 1.0f, 1.0f}, {0.5f, 1.2f, 0.3f}, Color::FromRgb(0xffd23f), Quaternion(), true)
      .Part(MeshShape::Sphere, {0.9f, 0.8f, 0.9f}, {-0.5f, 1.0f, -0.4f}, Color::FromRgb(0xff4d1a), Quaternion(), true)
      .Part(MeshShape::Sphere, {1.4f, 0.9f, 1.4f}, {0, 1.9f, 0}, Color::FromRgb(0x555555));
  // Debris in the train's colours, thrown about by the blast; a floor keeps it in view.
  engine::GameObject* floor = engine::GameObject::Create("DebrisFloor", &root.transform());
  floor->transform().SetLocalPosition({0, -0.25f, 0});
  // The slab is 0.2 thick around y -0.25, so its top is at -0.15, below the lowest piece's
  // starting centre at 0.3.
  floor->AddComponent<engine::BoxCollider>()->SetSize({16, 0.2f, 16});
  // One colour for each piece: the loop below runs to 6, so the list and the loop bound must
  // change together.
  const Color colours[] = {style.body, style.trim, style.roof, palette::Black, style.body, palette::Wheel};
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* piece = engine::GameObject::Create("Debris" + std::to_string(i), &root.transform());
    const float a = static_cast<float>(i);
    // Spreads the pieces over three columns and two heights along the length of the wreck, so they
    // do not all start inside one another. Piece 5 has 5 % 3 = 2 and 5 % 2 = 1, which puts it at x
    // 0.3, y 0.45 and z 0.95.
    piece->transform().SetLocalPosition({(i % 3 - 1) * 0.3f, 0.3f + 0.15f * (i % 2), -0.8f + 0.35f * a});
    piece->transform().SetLocalRotation(Quaternion::Euler(15 * a, 40 * a, 0));
    const Vector3 size{0.35f + 0.05f * (i % 3), 0.25f, 0.4f};
    ModelKit(*piece).Box(size, {}, colours[i]);
    // The collider takes the very size of the drawn box, so a piece comes to rest where it appears
    // to.
    piece->AddComponent<engine::BoxCollider>()->SetSize(size);
    piece->AddComponent<engine::Rigidbody>()->SetMass(1.0f);
  }
}

// --- Track ---------------------------------------------------------------------------------

// Spawn, curve-end and offer-withdrawing volumes across one lane, world sizes.
constexpr Vector3 kLaneGate{0.9f, 1.0f, 0.1f};
// Half the gate's height of 1.0, so a gate spans y 0 to 1 above its piece. The engine's volume
// spans 0.1 to 0.9 above the train's root.
constexpr float kGateHeight = 0.5f;

// The part of a straight piece that the game reacts to, kept apart from its looks, which
// BuildTrackModel draws. The spawn gate stands at z -1.9, just inside the near end of a piece
// whose model runs from -2 to 2, so the train meets it on entering.
void BuildTrackCollider(engine::GameObject& root) {
  ModelKit kit(root, kQuarterTurn);
  // A straight piece offers the switch from its spawn trigger until the next piece's spawn
  // trigger offers it again, so it carries no withdrawing volume: one at its far end would
  // end the offer a few frames before the next piece renews it and drop a tap made between.
  // Only a curved piece withdraws its offer, at its far end: the piece after it offers none.
  kit.TriggerChild("SpawnCollider", tag::SpawnCollider, kLaneGate, {0, kGateHeight, -1.9f});
  kit.TriggerChild("DoNotSpawnCollider", tag::DoNotSpawnCollider, kLaneGate, {0, kGateHeight, 0.0f});
  // The bed: a solid slab well under the rails, out of the train's reach, on which knocked
  // obstacles and debris come to rest.
  auto* bed = root.AddComponent<engine::BoxCollider>();
  // Set on the root itself, so it is in the piece's turned frame: the 4.0 along x is the length
  // along the track and the 1.0 along z the width. The top of the slab lies at -1.2 + 0.1 = -1.1.
  bed->SetSize({4.0f, 0.2f, 1.0f});
  bed->SetCenter({0, -1.2f, 0});
  root.AddComponent<ObstaclesInTrack>();
  root.AddComponent<PassengersInTrack>();
}

void BuildTrackModel(engine::GameObject& root) {
  ModelKit kit(root, kQuarterTurn);
  // Few shapes: thousands of pieces are laid in a long run.
  kit.Box({1.05f, 0.06f, 4.0f}, {0, 0.0f, 0}, palette::Ballast);
  // Sleepers at -1 and 1 on a piece 4 long keep an even spacing of 2 across the joint with the
  // next piece as well.
  for (float z : {-1.0f, 1.0f}) kit.Box({0.86f, 0.05f, 0.3f}, {0, 0.05f, z}, palette::Sleeper);
  for (float x : {-0.3f, 0.3f}) kit.Box({0.06f, 0.07f, 4.0f}, {x, 0.1f, 0}, palette::Rail);
}

// Builds a crossover from one lane to its neighbour. The direction sets both the sign of the shift
// and the kit's turn, so everything below is written once, with z along the track and a positive
// shift towards +x. CurvedTrack receives the same shift and length that the drawing uses; they
// must stay equal or the train would leave the drawn rails.
void BuildCurvedPath(engine::GameObject& root, bool toTheRight) {
  const float shift = toTheRight ? GamePlayManager::kLaneOffset : -GamePlayManager::kLaneOffset;
  ModelKit kit(root, Quaternion::Euler(0, toTheRight ? 90.0f : -90.0f, 0));
  auto* curve = root.AddComponent<CurvedTrack>();
  curve->lateralShift = shift;
  curve->length = GamePlayManager::kPieceLength;
  kit.TriggerChild("CurvedSpawnCollider", tag::CurvedSpawnCollider, kLaneGate, {0, kGateHeight, -1.9f});
  // Stands at x = shift, not 0, because the train has changed lanes by the time it reaches the far
  // end.
  kit.TriggerChild("CurvedDoNotSpawnCollider", tag::CurvedDoNotSpawnCollider, kLaneGate, {shift, kGateHeight, 1.9f});
  // The crossover drawn as short straight runs along the same S the tyres follow, laid just
  // above the lane rails.
  constexpr int kSteps = 8;
  const float length = GamePlayManager::kPieceLength;
  // Sideways position for u running from 0 to 1 along the piece. It starts at 0 and ends at shift
  // with no slope at either end, so the crossover joins both lanes without a kink. At u 0.5 it is
  // half the shift, at u 0.25 about 0.156 of it.
  auto xAt = [&](float u) { return shift * u * u * (3 - 2 * u); };
  for (int i = 0; i < kSteps; ++i) {
    const float u0 = static_cast<float>(i) / kSteps;
    const float u1 = static_cast<float>(i + 1) / kSteps;
    const float z0 = -length / 2 + u0 * length;
    const float z1 = -length / 2 + u1 * length;
    const float dx = xAt(u1) - xAt(u0);
    const float dz = z1 - z0;
    const float run = std::sqrt(dx * dx + dz * dz);
    // The yaw from +z towards +x, turned from radians into degrees for Euler. A run with no
    // sideways change gets 0; equal dx and dz would give 45.
    const Quaternion heading = Quaternion::Euler(0, std::atan2(dx, dz) * 57.29578f, 0);
    const float mx = (xAt(u0) + xAt(u1)) / 2;
    const float mz = (z0 + z1) / 2;
    kit.Part(MeshShape::Box, {0.86f, 0.05f, 0.2f}, {mx, 0.02f, mz}, palette::Sleeper, heading);
    for (float side : {-0.3f, 0.3f}) {
      // The extra 0.02 makes neighbouring runs overlap, closing the small gaps where the heading
      // changes. The rails are offset along x by the same 0.3 as the straight rails, so they line
      // up at both ends. Their top, at 0.16, stands above the straight rails' 0.135, which keeps
      // the two from flickering where they cross.
      kit.Part(MeshShape::Box, {0.07f, 0.08f, run + 0.02f}, {mx + side, 0.12f, mz}, Color::FromRgb(0xd0d6dc), heading);
    }
  }
  // A switch lamp at the start, lit green.
  kit.Part(MeshShape::Cylinder, {0.06f, 0.9f, 0.06f}, {-0.75f * (shift > 0 ? 1 : -1), 0.45f, -1.7f}, palette::Black);
  // Post and lamp stand on the side away from the shift, clear of the diverging rails: a piece
  // going right has them at x -0.75. The post ends at y 0.9, inside the lamp.
  kit.Part(MeshShape::Sphere, {0.16f, 0.16f, 0.16f}, {-0.75f * (shift > 0 ? 1 : -1), 0.95f, -1.7f},
           Color::FromRgb(0x4cff6a), Quaternion(), true);
}

// --- Obstacles -----------------------------------------------------------------------------

// The root of every obstacle: tagged, a trigger the train meets, a body the booster throws.
void ObstacleRoot(engine::GameObject& root, Vector3 volume, Vector3 centre) {
  // The volume and centre arrive in the root's own frame, so a quarter-turned obstacle has to
  // convert both before calling; for a half turn the sizes stay as they are.
  root.SetTag(tag::Barracades);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(volume);
  box->SetCenter(centre);
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetMass(1.0f);
  root.AddComponent<ObstacleBodyReset>();
  root.AddComponent<HazardOutline>()->color = palette::HazardOutline;
}

// Obstacles 0 to 3 lie with a quarter turn and 4 on with a half turn; sizes below are in world
// terms, so the volumes' local sizes swap x and z for the quarter turn.
Vector3 QuarterTurned(Vector3 world) { return {world.z, world.y, world.x}; }

void OilBarrels(engine::GameObject& root) {
  constexpr float c = kBarrelsPivotOffset;
  // Swapping x and z is enough for a size, but a centre that is off the pivot also has a sign, so
  // it is turned back properly: {c, 0.3, 0} becomes {0, 0.3, c}. The parts below add c to their x
  // for the same reason, keeping the barrels and their volume together.
  ObstacleRoot(root, QuarterTurned({0.95f, 0.8f, 0.8f}), kQuarterTurn.Inverse() * Vector3{c, 0.3f, 0});
  ModelKit kit(root, kQuarterTurn);
  for (float x : {-0.24f, 0.24f}) {
    kit.Part(MeshShape::Cylinder, {0.42f, 0.62f, 0.42f}, {c + x, 0.11f, 0}, Color::FromRgb(0x1565c0));
    kit.Part(MeshShape::Cylinder, {0.44f, 0.05f, 0.44f}, {c + x, 0.3f, 0}, palette::Concrete);
  }
  kit.Part(MeshShape::Cylinder, {0.42f, 0.62f, 0.42f}, {c, 0.64f, 0}, palette::Red);
}

void RoadBarrier(engine::GameObject& root) {
  // The centre has no x or z part, so it needs no turning. The quarter-turned models reach about
  // 0.2 or more below their root, while the half-turned ones start above it, so heights cannot be
  // copied from one group to the other.
  ObstacleRoot(root, QuarterTurned({1.0f, 0.7f, 0.3f}), {0, 0.15f, 0});
  ModelKit kit(root, kQuarterTurn);
  for (float x : {-0.42f, 0.42f}) kit.Box({0.08f, 0.6f, 0.08f}, {x, 0.05f, 0}, palette::White);
  for (int i = 0; i < 5; ++i) {
    // Five planks of 0.2 run from x -0.5 to 0.5 without gaps. Even ones are red, so both ends are
    // red.
    kit.Box({0.2f, 0.2f, 0.06f}, {-0.4f + 0.2f * static_cast<float>(i), 0.25f, 0}, i % 2 ? palette::White : palette::Red);
  }
  kit.Part(MeshShape::Sphere, {0.1f, 0.1f, 0.1f}, {-0.42f, 0.42f, 0}, palette::Orange, Quaternion(), true);
  kit.Part(MeshShape::Sphere, {0.1f, 0.1f, 0.1f}, {0.42f, 0.42f, 0}, palette::Orange, Quaternion(), true);
}

void CratePile(engine::GameObject& root) {
  ObstacleRoot(root, QuarterTurned({0.95f, 0.8f, 0.6f}), {0, 0.15f, 0});
  ModelKit kit(root, kQuarterTurn);
  const Color wood = Color::FromRgb(0xb07d45);
  kit.Box({0.45f, 0.45f, 0.45f}, {-0.23f, -0.02f, 0}, wood);
  kit.Box({0.45f, 0.45f, 0.45f}, {0.23f, -0.02f, 0.02f}, wood);
  // Its underside is at 0.42 - 0.21 = 0.21, just above the lower crates' top at 0.205, so it rests
  // on them across the gap in the middle.
  kit.Box({0.42f, 0.42f, 0.42f}, {0, 0.42f, 0}, Color::FromRgb(0x8d6e3f));
  kit.Box({0.47f, 0.06f, 0.47f}, {-0.23f, -0.02f, 0}, palette::Trunk);
  kit.Box({0.47f, 0.06f, 0.47f}, {0.23f, -0.02f, 0.02f}, palette::Trunk);
}

void Boulder(engine::GameObject& root) {
  ObstacleRoot(root, QuarterTurned({0.95f, 0.9f, 0.9f}), {0, 0.0f, 0});
  ModelKit kit(root, kQuarterTurn);
  kit.Part(MeshShape::Sphere, {0.95f, 0.8f, 0.85f}, {0, -0.05f, 0}, Color::FromRgb(0x8d8478));
  kit.Part(MeshShape::Sphere, {0.5f, 0.45f, 0.5f}, {0.3f, -0.2f, 0.25f}, Color::FromRgb(0x7a7266));
  kit.Part(MeshShape::Sphere, {0.4f, 0.35f, 0.4f}, {-0.32f, -0.25f, -0.2f}, Color::FromRgb(0x9b9285));
}

// Half-turned obstacles: their model is written in world terms through the half turn.
void Boxcar(engine::GameObject& root) {
  // A half turn maps x to -x and z to -z, so the sizes need no swap, and a centre on the axis
  // stays where it is. At 2.0 this volume is as long as the car.
  ObstacleRoot(root, {0.95f, 1.0f, 2.0f}, {0, 0.6f, 0});
  ModelKit kit(root, kHalfTurn);
  kit.Box({0.74f, 0.12f, 2.0f}, {0, 0.3f, 0}, palette::Black);
  kit.Box({0.78f, 0.8f, 1.9f}, {0, 0.78f, 0}, Color::FromRgb(0x8e2b1f));
  kit.Box({0.8f, 0.5f, 0.6f}, {0, 0.75f, 0}, Color::FromRgb(0x6d1f16));
  kit.Box({0.82f, 0.06f, 1.94f}, {0, 1.2f, 0}, Color::FromRgb(0x4e342e));
  // Raised by 0.1 from the default height, to match a body that also sits higher than a train's
  // carriage.
  Wheels(kit, 1.9f, 0.24f);
}

void ConeWall(engine::GameObject& root) {
  ObstacleRoot(root, {1.0f, 0.8f, 0.5f}, {0, 0.5f, 0});
  ModelKit kit(root, kHalfTurn);
  for (int i = 0; i < 4; ++i) {
    const float x = -0.36f + 0.24f * static_cast<float>(i);
    kit.Part(MeshShape::Cone, {0.22f, 0.5f, 0.22f}, {x, 0.35f, 0}, palette::Orange);
    kit.Part(MeshShape::Cylinder, {0.15f, 0.06f, 0.15f}, {x, 0.38f, 0}, palette::White);
  }
  // The sign stands at negative z, on the side the train comes from, and its black bar lies a
  // little nearer still so that it shows on the yellow panel.
  kit.Box({0.05f, 0.7f, 0.05f}, {0, 0.55f, -0.15f}, palette::Concrete);
  kit.Box({0.5f, 0.3f, 0.04f}, {0, 0.9f, -0.15f}, Color::FromRgb(0xffeb3b));
  kit.Box({0.3f, 0.06f, 0.05f}, {0, 0.9f, -0.17f}, palette::Black);
}

void FallenTree(engine::GameObject& root) {
  // The volume covers only x -0.5 to 0.5, about one lane, although the crown reaches x 1.35. What
  // lies outside it is only drawn and hits nothing; widening the volume to fit the tree would
  // carry it towards the next lane.
  ObstacleRoot(root, {1.0f, 0.8f, 0.7f}, {0, 0.5f, 0});
  ModelKit kit(root, kHalfTurn);
  kit.Part(MeshShape::Cylinder, {0.3f, 1.6f, 0.3f}, {0, 0.3f, 0}, palette::Trunk, kAlongX);
  kit.Part(MeshShape::Sphere, {0.9f, 0.7f, 0.8f}, {0.9f, 0.5f, 0.05f}, palette::Leaf);
  kit.Part(MeshShape::Sphere, {0.5f, 0.45f, 0.5f}, {-0.2f, 0.55f, 0.1f}, Color::FromRgb(0x4caf50));
}

void HayCart(engine::GameObject& root) {
  ObstacleRoot(root, {1.0f, 1.0f, 1.3f}, {0, 0.6f, 0});
  ModelKit kit(root, kHalfTurn);
  kit.Box({0.9f, 0.12f, 1.2f}, {0, 0.38f, 0}, Color::FromRgb(0x8d6e63));
  kit.Part(MeshShape::Cylinder, {0.5f, 0.8f, 0.5f}, {0, 0.72f, 0.25f}, Color::FromRgb(0xe6c35c), kAlongX);
  kit.Part(MeshShape::Cylinder, {0.5f, 0.8f, 0.5f}, {0, 0.72f, -0.25f}, Color::FromRgb(0xdcb84f), kAlongX);
  for (float x : {-0.48f, 0.48f}) kit.Part(MeshShape::Cylinder, {0.42f, 0.06f, 0.42f}, {x, 0.25f, 0}, palette::Trunk, kAlongX);
}

// --- Passengers and pickups ----------------------------------------------------------------

struct PassengerLook {
  palette::Outfit outfit;
  bool suitcase;
};

// Passengers face local -x: turned half round on the left lane's outer side they face the
// rails, and unturned on the right lane's outer side as well.
void BuildPerson(engine::GameObject& root, const PassengerLook& look, const std::string& tag, float hop) {
  // Tag and collider sit on this child, not on the root: a search by tag finds the volume, and the
  // passenger is its parent.
  engine::GameObject* trigger = engine::GameObject::Create("Volume", &root.transform());
  trigger->SetTag(tag);
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({0.7f, 1.2f, 0.6f});
  box->SetCenter({0, 0.6f, 0});
  // The figure hops on its own child, so the volume stays put and the physics step has
  // nothing to bring in for a waiting passenger.
  engine::GameObject* figure = engine::GameObject::Create("Figure", &root.transform());
  ModelKit kit(*figure);
  kit.Part(MeshShape::Capsule, {0.22f, 0.45f, 0.18f}, {0, 0.25f, 0}, look.outfit.trousers);
  kit.Part(MeshShape::Capsule, {0.3f, 0.42f, 0.22f}, {0, 0.6f, 0}, look.outfit.shirt);
  kit.Part(MeshShape::Sphere, {0.22f, 0.22f, 0.22f}, {0, 0.92f, 0}, palette::Skin);
  kit.Part(MeshShape::Cylinder, {0.24f, 0.08f, 0.24f}, {0, 1.04f, 0}, look.outfit.hat);
  kit.Part(MeshShape::Capsule, {0.08f, 0.3f, 0.08f}, {-0.08f, 0.72f, 0.17f}, look.outfit.shirt,
           Quaternion::Euler(0, 0, -50));
  // Carried on the side opposite the raised arm, which is at positive z.
  if (look.suitcase) kit.Box({0.2f, 0.22f, 0.08f}, {0, 0.2f, -0.2f}, Color::FromRgb(0x795548));
  // A hop of 0 leaves the figure still. Anything added to the root instead of the figure, such as
  // a crown, does not hop along with it.
  if (hop > 0.0f) {
    auto* jump = figure->AddComponent<PassengerJump>();
    jump->jumpValue = hop;
    jump->delay = 0.1f;
  }
}

}  // namespace

std::vector<engine::Prefab> RunTemplates::Trains() {
  std::vector<engine::Prefab> out;
  for (int i = 0; i < static_cast<int>(std::size(kTrainStyles)); ++i) {
    // The index is captured by value because the function runs long after this loop has ended.
    out.push_back({std::string("Train_") + kTrainStyles[i].name, [i](engine::GameObject& g) { BuildTrain(g, i); }});
  }
  return out;
}

std::vector<engine::Prefab> RunTemplates::Blasts() {
  std::vector<engine::Prefab> out;
  for (int i = 0; i < static_cast<int>(std::size(kTrainStyles)); ++i) {
    out.push_back({"Blast" + std::to_string(i), [i](engine::GameObject& g) { BuildBlast(g, i); }});
  }
  return out;
}

std::vector<engine::Prefab> RunTemplates::Obstacles() {
  // The run's obstacle table decides the order; this names the model of each kind.
  const struct {
    // Has to equal a templateName in the obstacle table exactly; the order of the rows here does
    // not matter.
    std::string_view name;
    void (*build)(engine::GameObject&);
  } models[] = {{"OilBarrels", OilBarrels}, {"RoadBarrier", RoadBarrier}, {"CratePile", CratePile},
                {"Boulder", Boulder},       {"Boxcar", Boxcar},           {"ConeWall", ConeWall},
                {"FallenTree", FallenTree}, {"HayCart", HayCart}};
  std::vector<engine::Prefab> out;
  for (const ObstacleKind& kind : kObstacleKinds) {
    const auto model = std::find_if(std::begin(models), std::end(models), [&](const auto& m) { return m.name == kind.templateName; });
    if (model == std::end(models)) {
      engine::Debug::LogError("RunTemplates: no model for obstacle " + std::string(kind.templateName));
      // Leaving a kind out moves the later ones up a place, so their list positions no longer
      // match the obstacle table. As the turn goes by position, a half-turned model could then be
      // laid with a quarter turn. Add a model here together with each new kind.
      continue;
    }
    out.push_back({std::string(kind.templateName), model->build});
  }
  return out;
}

std::vector<engine::Prefab> RunTemplates::Passengers() {
  std::vector<engine::Prefab> out;
  for (int i = 0; i < static_cast<int>(std::size(palette::PassengerOutfits)); ++i) {
    // Every other kind carries a suitcase.
    const PassengerLook look{palette::PassengerOutfits[i], i % 2 == 0};
    // The look is copied into the function, so it outlives the loop variable it came from.
    out.push_back({"Passenger" + std::to_string(i),
                   [look](engine::GameObject& g) { BuildPerson(g, look, tag::Passenger, 0.25f); }});
  }
  return out;
}

std::vector<engine::Prefab> RunTemplates::GoldPassengers() {
  return {{"GoldPassenger", [](engine::GameObject& g) {
             BuildPerson(g, {palette::GoldPassengerOutfit, true}, tag::GoldPassenger, 0.3f);
             // The halo hangs on the root at 1.25, above the hat, and stays still while the figure
             // hops beneath it.
             ModelKit(g).Part(MeshShape::Torus, {0.5f, 0.12f, 0.5f}, {0, 1.25f, 0}, palette::Gold, Quaternion(), true);
           }}};
}

// Tagged as a booster, not as a passenger, so picking it up is told apart by the tag alone. The
// hop is 0 because cape and crown are added to the root and would be left behind by a moving
// figure.
engine::Prefab RunTemplates::KingPassenger() {
  return {"KingPassenger", [](engine::GameObject& g) {
            BuildPerson(g, {palette::KingPassengerOutfit, false}, tag::Booster, 0.0f);
            ModelKit kit(g);
            kit.Part(MeshShape::Box, {0.4f, 0.5f, 0.05f}, {0.05f, 0.6f, -0.14f}, palette::Red);  // cape
            for (int i = 0; i < 4; ++i) {
              // Quarter turns in radians: the four points stand at x 0.1, z 0.1, x -0.1 and z
              // -0.1, on top of the hat.
              const float a = 1.5708f * static_cast<float>(i);
              kit.Part(MeshShape::Cone, {0.07f, 0.14f, 0.07f}, {0.1f * std::cos(a), 1.14f, 0.1f * std::sin(a)},
                       palette::Gold, Quaternion(), true);
            }
            kit.Part(MeshShape::Torus, {0.8f, 0.2f, 0.8f}, {0, 0.02f, 0}, palette::Gold, Quaternion(), true);
          }};
}

// Unlike a passenger, the key has its tag and trigger on the root. The ring is stood up to face
// along the track, and the box is centred on the root, as the model reaches roughly as far above
// it as below.
engine::Prefab RunTemplates::Key() {
  return {"Key", [](engine::GameObject& g) {
            g.SetTag(tag::Key);
            auto* box = g.AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({0.7f, 0.8f, 0.5f});
            ModelKit(g)
                .Part(MeshShape::Torus, {0.32f, 0.32f, 0.32f}, {0, 0.2f, 0}, palette::Gold, kAlongZ, true)
                .Part(MeshShape::Box, {0.07f, 0.45f, 0.07f}, {0, -0.12f, 0}, palette::Gold, Quaternion(), true)
                .Part(MeshShape::Box, {0.14f, 0.06f, 0.06f}, {0.06f, -0.24f, 0}, palette::Gold, Quaternion(), true)
                .Part(MeshShape::Box, {0.12f, 0.06f, 0.06f}, {0.05f, -0.12f, 0}, palette::Gold, Quaternion(), true);
          }};
}

engine::Prefab RunTemplates::KeyEffect() {
  return {"KeyEffect", [](engine::GameObject& g) {
            ModelKit kit(g);
            for (int i = 0; i < 6; ++i) {
              // Sixths of a circle in radians. The doubled angle in the height makes the ring of
              // sparks wave twice on its way round: spark 1 is at x 0.25, z 0.43 and y 1.37.
              const float a = 1.047f * static_cast<float>(i);
              kit.Part(MeshShape::Sphere, {0.14f, 0.14f, 0.14f}, {0.5f * std::cos(a), 1.2f + 0.2f * std::sin(2 * a), 0.5f * std::sin(a)},
                       Color::FromRgb(0xfff59d), Quaternion(), true);
            }
            kit.Part(MeshShape::Torus, {0.5f, 0.5f, 0.5f}, {0, 1.4f, 0}, palette::Gold, kAlongZ, true);
          }};
}

engine::Prefab RunTemplates::Flag() {
  return {"FinishFlag", [](engine::GameObject& g) {
            ModelKit kit(g);
            kit.Part(MeshShape::Cylinder, {0.08f, 3.2f, 0.08f}, {0, 1.6f, 0}, palette::White);
            for (int row = 0; row < 3; ++row) {
              for (int col = 0; col < 4; ++col) {
                // The cloth is thin along x and hangs along z, starting just clear of the pole.
                // Row 1, column 2 has an odd sum, so it is black, at y 2.65 and z 0.67.
                kit.Box({0.02f, 0.25f, 0.25f}, {0, 2.9f - 0.25f * static_cast<float>(row), 0.17f + 0.25f * static_cast<float>(col)},
                        (row + col) % 2 ? palette::Black : palette::White);
              }
            }
            kit.Part(MeshShape::Sphere, {0.16f, 0.16f, 0.16f}, {0, 3.25f, 0}, palette::Gold, Quaternion(), true);
          }};
}

engine::Prefab RunTemplates::TrackCollider() { return {"TrackCollider", BuildTrackCollider}; }
engine::Prefab RunTemplates::TrackModel() { return {"TrackModel", BuildTrackModel}; }
engine::Prefab RunTemplates::LeftCurvedPath() {
  // The name does not give the direction of the shift: this piece moves the train to the right,
  // towards +x, and RightCurvedPath moves it to the left.
  return {"LeftCurvedPath", [](engine::GameObject& g) { BuildCurvedPath(g, true); }};
}
engine::Prefab RunTemplates::RightCurvedPath() {
  return {"RightCurvedPath", [](engine::GameObject& g) { BuildCurvedPath(g, false); }};
}

// Adds to an object that already exists, so call it once for each coin; a second call would add
// the collider and shapes again.
void RunTemplates::BuildCoin(engine::GameObject& coin) {
  coin.SetTag(tag::Gold);
  auto* ball = coin.AddComponent<engine::SphereCollider>();
  ball->SetIsTrigger(true);
  // Wider than the drawn coin, whose radius is 0.2, so a near miss still collects it.
  ball->SetRadius(0.3f);
  coin.AddComponent<DestroyItself>();
  // The face is narrower but thicker than the rim, 0.07 against 0.06, so it stands out on both
  // sides and the coin looks the same from front and back.
  ModelKit(coin)
      .Part(MeshShape::Cylinder, {0.4f, 0.06f, 0.4f}, {}, palette::Gold, kAlongZ, true)
      .Part(MeshShape::Cylinder, {0.26f, 0.07f, 0.26f}, {}, palette::CoinFace, kAlongZ, true);
}

void RunTemplates::BuildMagnet(engine::GameObject& magnet) {
  magnet.SetTag(tag::Magnet);
  auto* box = magnet.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({0.8f, 0.8f, 0.8f});
  magnet.AddComponent<RemoveObstacles>();
  // The white tips sit at the lower left and right of the upright ring, which makes it read as a
  // horseshoe magnet; they must move with the ring.
  ModelKit(magnet)
      .Part(MeshShape::Torus, {0.6f, 0.6f, 0.6f}, {0, 0.1f, 0}, palette::Red, kAlongZ, true)
      .Part(MeshShape::Box, {0.14f, 0.16f, 0.16f}, {-0.22f, -0.22f, 0}, palette::White, Quaternion(), true)
      .Part(MeshShape::Box, {0.14f, 0.16f, 0.16f}, {0.22f, -0.22f, 0}, palette::White, Quaternion(), true);
}

}  // namespace content::run
