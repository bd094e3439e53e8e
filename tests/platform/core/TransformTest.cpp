/*
 * Checks world and local placement in a transform hierarchy, Euler and quaternion conversion, and
 * the engine's list of changed transforms. The placement tests build short parent chains, change
 * one link and compare the result below it with values worked out by hand, within a small
 * tolerance. Reading world positions between changes makes a stale kept value show up.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Compares by component with a tolerance, since turns go through floating-point trigonometry and
// rarely land on whole numbers.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPlacementFollowsParentTurnAndScale) {
  testing_support::SteppedEngine run;
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("child", &parent->transform());
  // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
  child->transform().SetLocalPosition({0, 0, 1});
  // A turn of +90 about y carries +z to +x.
  ExpectNear(child->transform().position(), {12, 0, 0});
  // Backwards from world to local: the offset (0, 0, -4) turned back is (4, 0, 0), and halved is
  // (2, 0, 0).
  child->transform().SetPosition({10, 0, -4});
  ExpectNear(child->transform().localPosition(), {2, 0, 0});
  child->transform().SetParent(nullptr);
  ExpectNear(child->transform().position(), {10, 0, -4});
}

// World placements are kept between reads; whatever moves above a transform must reach it.
TEST(Transform, AKeptWorldPlacementFollowsEveryChangeAboveIt) {
  testing_support::SteppedEngine run;
  GameObject* top = GameObject::Create("top");
  GameObject* middle = GameObject::Create("middle", &top->transform());
  GameObject* leaf = GameObject::Create("leaf", &middle->transform());
  leaf->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(leaf->transform().position(), {0, 0, 1});

  top->transform().SetPosition({5, 0, 0});
  ExpectNear(leaf->transform().position(), {5, 0, 1});
  middle->transform().SetLocalEulerAngles({0, 90, 0});
  ExpectNear(leaf->transform().position(), {6, 0, 0});
  // The leaf's offset from top, (1, 0, 0) after middle's turn, grows to (3, 0, 0), giving 5 + 3 =
  // 8.
  top->transform().SetLocalScale({3, 3, 3});
  ExpectNear(leaf->transform().lossyScale(), {3, 3, 3});
  ExpectNear(leaf->transform().position(), {8, 0, 0});

  // Moved under another parent, keeping its world placement, then that parent moves.
  GameObject* other = GameObject::Create("other");
  leaf->transform().SetParent(&other->transform());
  ExpectNear(leaf->transform().position(), {8, 0, 0});
  other->transform().SetPosition({0, 1, 0});
  ExpectNear(leaf->transform().position(), {8, 1, 0});
  top->transform().SetPosition({-5, 0, 0});
  ExpectNear(leaf->transform().position(), {8, 1, 0});

  // A child left behind when its parent is destroyed stands where it stood.
  GameObject* child = GameObject::Create("child", &middle->transform());
  const Vector3 before = child->transform().position();
  child->transform().SetParent(nullptr);
  Destroy(top);
  run.Frames(1);
  ExpectNear(child->transform().position(), before);
}

TEST(Quaternion, EulerRoundTripsAndNormalisesRawComponents) {
  // Angles come back in the range from 0 up to 360, so 270 and 350 must not return as -90 and -10.
  const struct {
    Vector3 euler;
  } cases[] = {{{0, 90, 0}}, {{0, 180, 0}}, {{30, 45, 60}}, {{0, 270, 0}}, {{10, 0, 350}}};
  for (const auto& c : cases) {
    ExpectNear(Quaternion::Euler(c.euler).eulerAngles(), c.euler);
  }
  // The raw quaternion (0, 90, 0, 90) is a quarter turn about the vertical axis.
  const Quaternion q = Quaternion::Normalized(0, 90, 0, 90);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 90, 0)), 0.0f, 1e-3f);
}

}  // namespace

namespace {

TEST(Transform, ChangeListNamesMovedObjectsAndTheirChildrenOnce) {
  testing_support::SteppedEngine run;
  run.engine().TrackTransformChanges(true);
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  GameObject* still = GameObject::Create("still");
  // Empties what creation may have listed, so that the next list holds the moves alone.
  run.engine().TakeChangedTransforms();

  parent->transform().SetPosition({0, 0, 4});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  const std::vector<ObjectId> changed = run.engine().TakeChangedTransforms();
  // The parent changed twice but is listed once, ahead of its child; still did not move and is
  // absent.
  EXPECT_EQ(changed, (std::vector<ObjectId>{parent->id(), child->id()}));
  EXPECT_TRUE(run.engine().TakeChangedTransforms().empty());
  (void)still;
}

}  // namespace
