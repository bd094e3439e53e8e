/*
 * Checks how bodies answer to gravity, forces, constraints, floors, sleep, hiding, explosions and
 * kinematic moves. Tests set up a body, let the engine run for a time or for single physics steps,
 * and then read its velocity or position. Where a value can be worked out it is checked against a
 * physics step of 0.02 s; elsewhere only the direction or a bound is checked. Parameterised suites
 * run one scene over a table of cases.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

class Bodies : public PhysicsFixture {};

TEST_F(Bodies, GravityFollowsTheBodySwitchAndTheWorldValue) {
  GameObject* ball = Ball("ball", {0, 10, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  run.Seconds(1.0f);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 10.0f);

  body->SetUseGravity(true);
  Physics::SetGravity({0, -20, 0});
  EXPECT_EQ(Physics::gravity(), (Vector3{0, -20, 0}));
  // 25 steps of 0.02 s are 0.5 s, and 0.5 * -20 gives -10. In that time the ball falls about 2.5,
  // from 10 to about 7.5.
  for (int i = 0; i < 25; ++i) OneStep();
  EXPECT_NEAR(body->velocity().y, -10.0f, 0.01f);
  EXPECT_LT(ball->transform().position().y, 8.0f);

  Physics::SetGravity(Vector3::zero());
  OneStep();
  // Zero gravity adds no more speed but does not take away what the body already has.
  EXPECT_NEAR(body->velocity().y, -10.0f, 0.01f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step, for 600 along z on 2 kg
};

// GoogleTest finds this overload by its name and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class Forces : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Forces, ChangeTheVelocityByTheirMode) {
  GameObject* obstacle = Ball("obstacle", {0, 0, 0}, 2.0f);
  auto* body = obstacle->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  OneStep();
  body->AddForce({0, 0, 600}, GetParam().mode);
  OneStep();
  // The push was added once, before a single step, so the speed shows exactly one use of it.
  EXPECT_NEAR(body->velocity().z, GetParam().expectedSpeed, 1e-3f);
  EXPECT_GT(obstacle->transform().position().z, 0.0f);
}

// Force: 600 / 2 kg * 0.02 s = 6. Acceleration leaves out the mass: 600 * 0.02 = 12. Impulse
// leaves out the time: 600 / 2 = 300. VelocityChange leaves out both: 600.
INSTANTIATE_TEST_SUITE_P(Physics, Forces,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 6.0f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 12.0f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 300.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 600.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConstraintCase {
  const char* name;
  RigidbodyConstraints constraints;
  Vector3 push;
  Vector3 expectMoved;  // 1 where the body must have moved along that axis, 0 where it must not
};

void PrintTo(const ConstraintCase& c, std::ostream* os) { *os << c.name; }

class Constraints : public Bodies, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(Constraints, HoldFrozenAxesAndFreeTheRest) {
  GameObject* obstacle = Ball("obstacle", {0, 0, 0});
  auto* body = obstacle->GetComponent<Rigidbody>();
  body->SetConstraints(GetParam().constraints);
  // Speed on all three axes, with gravity still on, gives each frozen axis something to hold
  // against.
  body->SetVelocity({1, 1, 1});
  body->AddForce(GetParam().push, ForceMode::Impulse);
  run.Seconds(0.5f);
  const Vector3 p = obstacle->transform().position();
  const Vector3 expect = GetParam().expectMoved;
  // Compared with exactly zero, so a frozen axis may not drift even by a rounding error.
  EXPECT_EQ(p.x != 0.0f, expect.x != 0.0f) << p.x;
  EXPECT_EQ(p.y != 0.0f, expect.y != 0.0f) << p.y;
  EXPECT_EQ(p.z != 0.0f, expect.z != 0.0f) << p.z;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Constraints,
    ::testing::Values(
        ConstraintCase{"None", RigidbodyConstraints::None, {5, 0, 5}, {1, 1, 1}},
        ConstraintCase{"FreezePositionY", RigidbodyConstraints::FreezePositionY, {5, 5, 5}, {1, 0, 1}},
        ConstraintCase{"FreezePositionXZ", RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
                       {5, 0, 5}, {0, 1, 0}},
        ConstraintCase{"FreezeAll", RigidbodyConstraints::FreezeAll, {5, 5, 5}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, FrozenRotationHoldsAgainstAnOffCentreHit) {
  // Landing on an edge tips a free box over; a box frozen in rotation lands flat.
  GameObject* floor = GameObject::Create("floor");
  // The top lies at y = 0 and reaches from x = -0.5 to 0.5. A box dropped at x = 0.9 spans 0.4 to
  // 1.4, so only its outermost 0.1 meets the floor.
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({1, 1, 10});
  // Drops a box with the given constraints and returns how many degrees it has turned after 1.5 s.
  auto drop = [&](RigidbodyConstraints constraints) {
    GameObject* box = GameObject::Create("box");
    box->transform().SetPosition({0.9f, 1, 0});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>()->SetConstraints(constraints);
    run.Seconds(1.5f);
    const Quaternion turn = box->transform().rotation();
    // Hidden so that it is out of the way of the next drop, which starts at the same place.
    box->SetActive(false);
    return Quaternion::Angle(turn, Quaternion::identity());
  };
  EXPECT_GT(drop(RigidbodyConstraints::None), 10.0f);
  EXPECT_FLOAT_EQ(drop(RigidbodyConstraints::FreezeRotation), 0.0f);
}

TEST_F(Bodies, FreeingAFrozenObstacleLetsItFall) {
  GameObject* obstacle = Ball("obstacle", {0, 0.5f, 0});
  auto* body = obstacle->GetComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezeAll);
  body->SetUseGravity(false);
  run.Seconds(3.0f);  // long enough for it to fall asleep
  EXPECT_EQ(obstacle->transform().position(), (Vector3{0, 0.5f, 0}));

  // The body may be asleep by now, so these calls must also wake it; otherwise it would stay where
  // it was frozen.
  body->SetConstraints(RigidbodyConstraints::None);
  body->SetUseGravity(true);
  body->AddForce(Vector3{-2, 1, 1} * 600.0f);
  run.Seconds(0.5f);
  const Vector3 p = obstacle->transform().position();
  EXPECT_LT(p.x, -1.0f);
  EXPECT_GT(p.z, 1.0f);
}

struct FloorCase {
  const char* name;
  bool trigger;
  bool restsOnIt;
};

void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class Floors : public Bodies, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(Floors, StopFallingBodiesUnlessTheyAreTriggers) {
  Box("floor", {0, -0.5f, 0}, GetParam().trigger, {10, 1, 10});
  GameObject* ball = Ball("ball", {0, 3, 0});
  run.Seconds(2.0f);
  const float y = ball->transform().position().y;
  if (GetParam().restsOnIt) {
    // The floor's top is at 0 and the ball's radius is 0.5, so its centre comes to rest at 0.5.
    EXPECT_NEAR(y, 0.5f, 0.05f);
  } else {
    EXPECT_LT(y, -5.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, Floors,
                         ::testing::Values(FloorCase{"Solid", false, true}, FloorCase{"Trigger", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, SleepingBodyTakesANewWorldGravity) {
  Box("floor", {0, -0.5f, 0}, false, {10, 1, 10});
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  run.Seconds(4.0f);  // at rest on the floor, and asleep
  // Nothing here touches the body itself, so the change of gravity has to wake it. Rising at 10
  // for 0.5 s covers about 1.25, from 0.5 to about 1.75.
  Physics::SetGravity({0, 10, 0});
  run.Seconds(0.5f);
  EXPECT_GT(ball->transform().position().y, 1.0f);
}

TEST_F(Bodies, HiddenBodyComesBackAtRest) {
  GameObject* obstacle = Ball("obstacle", {0, 0, 0});
  auto* body = obstacle->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 10});
  run.Seconds(0.2f);
  obstacle->SetActive(false);
  // Placed while hidden. After showing, the body must start from here with no speed, not carry on
  // at 10 along z.
  obstacle->transform().SetPosition({0, 0, 0});
  obstacle->SetActive(true);
  run.Seconds(0.2f);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_EQ(obstacle->transform().position(), Vector3::zero());
}

TEST_F(Bodies, ExplosionPushesAwayAndUpwardsAndFadesWithDistance) {
  GameObject* near = Ball("near", {1, 0, 0});
  GameObject* far = Ball("far", {0, 0, -3});
  GameObject* outside = Ball("outside", {6, 0, 0});
  for (GameObject* o : {near, far, outside}) {
    auto* body = o->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    // Centre at the origin, radius 5, upward part 3. The bodies are level with the centre, so
    // their upward speed can only come from that last value. The one at x = 6 has its near side at
    // 5.5, out of reach.
    body->AddExplosionForce(120.0f, Vector3::zero(), 5.0f, 3.0f);
  }
  OneStep();
  const Vector3 vn = near->GetComponent<Rigidbody>()->velocity();
  const Vector3 vf = far->GetComponent<Rigidbody>()->velocity();
  EXPECT_GT(vn.x, 0.0f);
  EXPECT_GT(vn.y, 0.0f);
  EXPECT_LT(vf.z, 0.0f);
  EXPECT_GT(vf.y, 0.0f);
  EXPECT_GT(vn.magnitude(), vf.magnitude());
  EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

TEST_F(Bodies, KinematicMovePositionMovesTheObjectAndPushesDynamicBodies) {
  GameObject* ball = Ball("ball", {0, 0, 2});
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* pusher = Box("pusher", {0, 0, 0}, false);
  auto* body = pusher->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  // One target per step, each 0.05 further, so the body ends at 50 * 0.05 = 2.5. Its front face is
  // then at 3.0, and the ball, which began at 2, must have been pushed ahead of it.
  for (int i = 1; i <= 50; ++i) {
    body->MovePosition({0, 0, 0.05f * static_cast<float>(i)});
    OneStep();
  }
  EXPECT_FLOAT_EQ(pusher->transform().position().z, 2.5f);
  EXPECT_GT(ball->transform().position().z, 3.0f);
}

}  // namespace
