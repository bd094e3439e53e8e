/*
 * Checks when trigger events are sent, to whom, and in what order. The boxes made by the fixture
 * write "hearer<-other" into one shared log, so a single comparison covers both sides of a pair
 * and the order of delivery. Scenes bring volumes together by driving a kinematic body or by
 * setting a transform, then run frames so that a physics step can find the overlap. Later tests
 * change the world from inside a handler, and the last compares the work of a step in a small and
 * a large scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::Drive;
using physics_test::PhysicsFixture;
using physics_test::RecordingTrigger;
using Log = std::vector<std::string>;

namespace {

class Triggers : public PhysicsFixture {};

TEST_F(Triggers, KinematicBoxEntersOnceWhileOverlappingAndAgainAfterLeaving) {
  GameObject* gate = Box("gate", {0, 0, 5}, true);
  // Box has already added one enabled recorder, so a second one that heard events would double the
  // gate's line.
  gate->AddComponent<RecordingTrigger>(log)->SetEnabled(false);  // switched-off behaviours hear nothing
  GameObject* train = Mover("train", {0, 0, 0}, {0, 0, 5});

  // The centre is at 5 * 0.5 = 2.5 and the gate's near face at 4.5.
  run.Seconds(0.5f);  // front at z = 3: still short of the gate
  EXPECT_TRUE(log.empty());
  run.Seconds(0.5f);  // overlapping
  EXPECT_EQ(log, (Log{"gate<-train", "train<-gate"}));
  // After 2 s the centre is at 10 and the rear at 9.5, clear of the gate's far face at 5.5.
  // Leaving adds no line.
  run.Seconds(1.0f);  // through it and out the far side
  EXPECT_EQ(log.size(), 2u);
  EXPECT_GT(train->transform().position().z, 6.0f);

  train->GetComponent<Drive>()->velocity = {0, 0, -5};
  // Back from 10 at speed 5, the train ends at z = 5 again, inside the gate.
  run.Seconds(1.0f);
  EXPECT_EQ(log, (Log{"gate<-train", "train<-gate", "gate<-train", "train<-gate"}));
}

TEST_F(Triggers, PairByTheirTurnedVolumesNotTheirBounds) {
  // The train's corner is 1.41 from the origin along the diagonal. The turned gate's face is at
  // 1.9 * 1.41 - 1 = 1.69, so they are apart, though the gate's bounds start at 1.9 - 1.41 = 0.49,
  // inside the train. At 1.6 the face is at 1.26 and they overlap.
  GameObject* gate = Box("gate", {1.9f, 0, 1.9f}, true, {2, 2, 2});
  gate->transform().SetEulerAngles({0, 45, 0});
  GameObject* train = Mover("train", {0, 0, 0}, {0, 0, 0});
  train->transform().SetLocalScale({2, 2, 2});
  run.Seconds(0.25f);
  EXPECT_TRUE(log.empty());
  gate->transform().SetPosition({1.6f, 0, 1.6f});
  run.Seconds(0.25f);
  EXPECT_EQ(log, (Log{"gate<-train", "train<-gate"}));
}

TEST_F(Triggers, SolidCollidersTouchingGiveNoEvent) {
  // The near face at 0.5 already touches the train's front, and the train drives on into it.
  // Neither is a trigger, so nothing is logged.
  Box("wall", {0, 0, 1}, false);
  Mover("train", {0, 0, 0}, {0, 0, 1});
  run.Seconds(1.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, BodyObjectHearsAboutTheCollidersBelowIt) {
  GameObject* train = GameObject::Create("train");
  train->AddComponent<RecordingTrigger>(log);
  train->AddComponent<Rigidbody>()->SetIsKinematic(true);
  train->AddComponent<Drive>()->velocity = {0, 0, 5};
  GameObject* front = GameObject::Create("front", &train->transform());
  front->AddComponent<BoxCollider>();
  // A sensor of the same body overlaps the front but never pairs with it.
  GameObject* sensor = GameObject::Create("sensor", &train->transform());
  sensor->transform().SetLocalPosition({0, 1, 0});
  auto* volume = sensor->AddComponent<BoxCollider>();
  // Spans y from 0.4 to 1.6: it overlaps the front, which ends at 0.5, but clears the coin, which
  // ends at 0.3. Only the front can meet the coin.
  volume->SetSize({1, 1.2f, 1});
  volume->SetIsTrigger(true);
  Box("coin", {0, 0, 2}, true, {1, 0.6f, 1});

  run.Seconds(0.5f);
  // The recorder sits on the body's object, which hears about the coin, while the coin is told of
  // the child collider that entered.
  EXPECT_EQ(log, (Log{"train<-coin", "coin<-front"}));
}

struct OffCase {
  const char* name;
  // With on false, takes one side of the pair out of play by the case's own means; with on true,
  // brings it back.
  std::function<void(GameObject& gate, GameObject& train, bool on)> apply;
};

void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

class TakingNoPart : public Triggers, public ::testing::WithParamInterface<OffCase> {};

TEST_P(TakingNoPart, GivesNoEventsUntilBackAndThenEntersAnew) {
  GameObject* gate = Box("gate", {0, 0, 5}, true);
  GameObject* holder = GameObject::Create("holder");
  GameObject* train = Box("train", {0, 0, 0}, false);
  // Gives the train a parent, which one of the cases hides in place of the train itself.
  train->transform().SetParent(&holder->transform());

  GetParam().apply(*gate, *train, false);
  // Neither object has a Rigidbody. The overlap begins while one side is out, so the entry may
  // only be told once that side is back.
  train->transform().SetPosition({0, 0, 5});
  run.Frames(6);
  EXPECT_TRUE(log.empty());

  GetParam().apply(*gate, *train, true);
  run.Frames(3);
  EXPECT_EQ(log, (Log{"gate<-train", "train<-gate"}));

  // Off and on again while still overlapping counts as a fresh entry.
  GetParam().apply(*gate, *train, false);
  run.Frames(3);
  GetParam().apply(*gate, *train, true);
  run.Frames(3);
  EXPECT_EQ(log.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TakingNoPart,
    ::testing::Values(
        OffCase{"HiddenTrigger", [](GameObject& gate, GameObject&, bool on) { gate.SetActive(on); }},
        OffCase{"SwitchedOffTrigger",
                [](GameObject& gate, GameObject&, bool on) { gate.GetComponent<BoxCollider>()->SetEnabled(on); }},
        OffCase{"HiddenParentOfTheOther",
                [](GameObject&, GameObject& train, bool on) { train.transform().parent()->gameObject().SetActive(on); }},
        OffCase{"SwitchedOffOther",
                [](GameObject&, GameObject& train, bool on) { train.GetComponent<BoxCollider>()->SetEnabled(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
  const char* name;
  bool moveParent;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovedOntoTrigger : public Triggers, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedOntoTrigger, Fires) {
  // A lane switch moves a piece's collider object; its trigger volumes ride along as children.
  GameObject* piece = GameObject::Create("piece");
  GameObject* spawn = Box("spawn", {0, 0, 0}, true);
  spawn->transform().SetParent(&piece->transform());
  Box("train", {1.229f, 0, 8}, false);
  run.Frames(3);
  EXPECT_TRUE(log.empty());

  // Both start at the origin, so moving either one puts the trigger in the same place. In the
  // parent case the collider's own local position does not change, and the system has to notice
  // the move all the same.
  Transform& moved = GetParam().moveParent ? piece->transform() : spawn->transform();
  moved.SetPosition({1.229f, 0, 8});
  run.Frames(2);
  EXPECT_EQ(log, (Log{"spawn<-train", "train<-spawn"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, MovedOntoTrigger,
                         ::testing::Values(MoveCase{"Collider", false}, MoveCase{"ParentOfCollider", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a handler does to the object that entered its trigger.
enum class Reaction { Hide, Destroy, DestroyImmediate, HideSelf };

class Reacting : public Component {
 public:
  Reaction reaction = Reaction::Hide;

 protected:
  // Runs in the middle of delivery, so what it does here affects events of the same step that are
  // still waiting.
  void OnTriggerEnter(Collider& other) override {
    GameObject& o = other.gameObject();
    switch (reaction) {
      case Reaction::Hide:
        o.SetActive(false);
        break;
      case Reaction::Destroy:
        // Takes effect at the end of the frame, unlike the immediate form below.
        engine::Destroy(&o);
        break;
      case Reaction::DestroyImmediate:
        o.engine().DestroyImmediate(&o);
        break;
      case Reaction::HideSelf:
        gameObject().SetActive(false);
        break;
    }
  }
};

struct ReactionCase {
  const char* name;
  Reaction reaction;
  Log expected;
};

void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.name; }

class HandlerChangesTheWorld : public Triggers, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(HandlerChangesTheWorld, DuringDeliveryIsSafe) {
  // Two coins enter the same cleaner in one step; each event is checked again before it is told.
  GameObject* cleaner = Box("cleaner", {0, 0, 0}, true, {4, 1, 1});
  // Box added the recorder before this component, and the expected logs have the cleaner's line
  // written before the reaction.
  cleaner->AddComponent<Reacting>()->reaction = GetParam().reaction;
  Box("a", {-1, 0, 3}, false)->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Box("b", {1, 0, 3}, false)->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // Lets the scene settle with the boxes 3 away, so that both entries come from the moves below
  // and fall in one step.
  run.Frames(2);
  GameObject::Find("a")->transform().SetPosition({-1, 0, 0});
  GameObject::Find("b")->transform().SetPosition({1, 0, 0});
  run.Frames(2);
  EXPECT_EQ(log, GetParam().expected);
  // More frames show that dropped events do not turn up late and told ones are not repeated.
  run.Frames(10);
  EXPECT_EQ(log, GetParam().expected);
}

// Hiding or destroying the other at once drops that object's own line, but the cleaner still hears
// the second box. Hiding the cleaner ends everything after its first line.
INSTANTIATE_TEST_SUITE_P(
    Physics, HandlerChangesTheWorld,
    ::testing::Values(
        ReactionCase{"HidesTheOther", Reaction::Hide, {"cleaner<-a", "cleaner<-b"}},
        // A destroyed object lives on to the end of the frame, so it still hears its event.
        ReactionCase{"DestroysTheOther", Reaction::Destroy, {"cleaner<-a", "a<-cleaner", "cleaner<-b", "b<-cleaner"}},
        ReactionCase{"DestroysTheOtherAtOnce", Reaction::DestroyImmediate, {"cleaner<-a", "cleaner<-b"}},
        ReactionCase{"HidesItself", Reaction::HideSelf, {"cleaner<-a"}}),
    [](const auto& info) { return std::string(info.param.name); });

class Spawning : public Component {
 public:
  // Without this flag the entry of the new volume would make another one, and so on without end.
  bool spawned = false;

 protected:
  void OnTriggerEnter(Collider&) override {
    if (spawned) return;
    spawned = true;
    // A new volume made in the middle of delivery joins from the next step on.
    GameObject* extra = GameObject::Create("extra");
    extra->transform().SetPosition(transform().position());
    extra->AddComponent<BoxCollider>()->SetIsTrigger(true);
  }
};

TEST_F(Triggers, ObjectMadeDuringDeliveryJoinsOnTheNextStep) {
  GameObject* train = Box("train", {0, 0, 3}, false);
  train->AddComponent<Spawning>();
  Box("gate", {0, 0, 0}, true);
  run.Frames(2);
  train->transform().SetPosition({0, 0, 0});
  run.Frames(4);
  // The new volume has no recorder, so it writes nothing itself. The gate hears it too, although
  // both are triggers.
  EXPECT_EQ(log, (Log{"train<-gate", "gate<-train", "train<-extra", "gate<-extra"}));
}

TEST(PhysicsWork, StaticCollidersLaidBehindAddNoWorkPerStep) {
  // The moving train's work per step is the same with ten or two thousand pieces behind it.
  auto perStep = [&](int pieces) {
    testing_support::SteppedEngine world;
    auto& physics = world.engine().AddSystem<PhysicsSystem>();
    for (int i = 0; i < pieces; ++i) {
      GameObject* piece = GameObject::Create("piece");
      // The first piece is centred at -4 and 4 long, so it ends at -2, short of the train's rear
      // at -0.5. With 2000 pieces the row reaches back to about -8000.
      piece->transform().SetPosition({0, 0, -4.0f * static_cast<float>(i + 1)});
      piece->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 4});
      GameObject* spawn = GameObject::Create("spawn", &piece->transform());
      spawn->AddComponent<BoxCollider>()->SetIsTrigger(true);
    }
    std::vector<std::string> seen;
    GameObject* gate = GameObject::Create("gate");
    gate->transform().SetPosition({0, 0, 3});
    gate->AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* train = GameObject::Create("train");
    train->AddComponent<BoxCollider>();
    train->AddComponent<RecordingTrigger>(seen);
    train->AddComponent<Rigidbody>()->SetIsKinematic(true);
    train->AddComponent<Drive>()->velocity = {0, 0, 5};
    // The train's front has 2 units to go to the gate's near face, 0.4 s at speed 5.
    world.Frames(30);
    EXPECT_EQ(seen, (Log{"train<-gate"}));
    EXPECT_EQ(physics.simulatedObjectCount(), 1);  // the train's body; no laid piece
    // Covers the last step only, so the one-time cost of taking in the pieces is left out.
    return physics.lastStepStats();
  };

  const PhysicsSystem::StepStats few = perStep(10);
  const PhysicsSystem::StepStats many = perStep(2000);
  // The one moving collider, the train's, is all that is synced and queried in a step.
  EXPECT_EQ(few.syncedColliders, 1);
  EXPECT_EQ(few.triggerQueries, 1);
  EXPECT_EQ(many.syncedColliders, few.syncedColliders);
  EXPECT_EQ(many.syncedBodies, few.syncedBodies);
  EXPECT_EQ(many.writtenBodies, few.writtenBodies);
  EXPECT_EQ(many.triggerQueries, few.triggerQueries);
}

}  // namespace
