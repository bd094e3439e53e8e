/*
 * Checks overlap queries around the origin and the link from a collider to its body, on scenes
 * built with PhysicsFixture. A volume is found when its nearest point lies within the radius, so
 * each object is placed for a known nearest distance. The last test uses a bare engine to cover
 * the call without a physics system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

class Queries : public PhysicsFixture {
 protected:
  // Keeps the order of the query's result, which the tests compare exactly.
  std::vector<std::string> Names(float radius) {
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere(Vector3::zero(), radius)) names.push_back(c->gameObject().name());
    return names;
  }
};

TEST_F(Queries, OverlapSphereFindsTouchingVolumesOfObjectsTakingPart) {
  Box("box", {0, 0, 3}, false);                                  // near face at 2.5
  Ball("ball", {2, 0, 0})->GetComponent<Rigidbody>()->SetUseGravity(false);  // near side at 1.5
  Box("trigger", {-1.8f, 0, 0}, true);                           // near face at 1.3
  GameObject* turned = Box("turned", {0, 4.5f, 0}, false, {6, 1, 1});  // upright once turned: 1.5
  turned->transform().SetEulerAngles({0, 0, 90});
  // The depth of 1 becomes 8, so the near face is at -6 + 4 = -2.
  GameObject* scaled = Box("scaled", {0, 0, -6}, false);         // stretched to reach -2
  scaled->transform().SetLocalScale({1, 1, 8});
  Box("hidden", {0, 0, 0}, false)->SetActive(false);
  Box("off", {0, 0, 0}, false)->GetComponent<BoxCollider>()->SetEnabled(false);

  // The hidden and the switched-off box both sit at the origin, so they would show up here if they
  // still took part.
  EXPECT_EQ(Names(1.0f), (std::vector<std::string>{}));
  EXPECT_EQ(Names(1.4f), (std::vector<std::string>{"trigger"}));
  // The order is that of creation, not distance: the trigger is nearest but comes second.
  EXPECT_EQ(Names(2.2f), (std::vector<std::string>{"ball", "trigger", "turned", "scaled"}));
  EXPECT_EQ(Names(3.6f), (std::vector<std::string>{"box", "ball", "trigger", "turned", "scaled"}));
}

TEST_F(Queries, OverlapSphereSeesAMoveAtOnce) {
  GameObject* coin = Box("coin", {0, 0, 10}, true);
  run.Frames(2);
  // No frame runs before the query, so it must read the new position itself and not the one from
  // the last step.
  coin->transform().SetPosition({0, 0, 1});
  EXPECT_EQ(Names(1.0f), (std::vector<std::string>{"coin"}));
}

TEST_F(Queries, AttachedRigidbodyIsTheNearestBodyAbove) {
  GameObject* obstacle = GameObject::Create("obstacle");
  auto* body = obstacle->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  GameObject* part = GameObject::Create("part", &obstacle->transform());
  auto* volume = part->AddComponent<BoxCollider>();
  auto* loose = GameObject::Create("loose")->AddComponent<BoxCollider>();
  EXPECT_EQ(volume->attachedRigidbody(), body);
  EXPECT_EQ(loose->attachedRigidbody(), nullptr);
  // A switched-off body is passed over, and there is no other above it.
  body->SetEnabled(false);
  EXPECT_EQ(volume->attachedRigidbody(), nullptr);
}

TEST(PhysicsFacade, WithoutAPhysicsSystemLogsAndFindsNothing) {
  testing_support::SteppedEngine run;
  GameObject::Create("coin")->AddComponent<BoxCollider>();
  std::vector<std::string> errors;
  // The sink captures a local list, so the previous one is put back before the test ends.
  auto previous = Debug::SetSink([&](Debug::Level level, std::string_view line) {
    if (level == Debug::Level::Error) errors.emplace_back(line);
  });
  Debug::SetEcho(false);
  EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero(), 5.0f).empty());
  Debug::SetSink(previous);
  Debug::SetEcho(true);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
