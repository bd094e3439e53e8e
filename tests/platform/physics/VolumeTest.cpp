/*
 * Checks the overlap test and bounds of box and ball volumes against hand-worked geometry. A table
 * of pairs runs through Overlaps in both argument orders, with many distances chosen just inside
 * or just outside contact. A second test builds volumes from collider shapes and checks how scale
 * and rotation reach the half extents, radius and bounds.
 */
#include "platform/physics/Volume.h"

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"

using namespace engine;

namespace {

// The third argument holds half extents, so the default cube is 2 wide and reaches 1 from its
// center along each of its own axes.
Volume Cube(Vector3 center, Vector3 euler = {}, Vector3 half = {1, 1, 1}) {
  return Volume::Box(center, Quaternion::Euler(euler), half);
}

// Touching counts as overlap. The close cases rest on a half diagonal of 1.414: a cube turned 45
// degrees at x 2.3 reaches back to 0.886, inside the other's face at 1. The crossed edges meet at
// a center distance of 2.83, so 2.7 overlaps and 3 does not.
TEST(Volume, OverlapsMatchTheShapesNotTheirBounds) {
  const struct {
    const char* name;
    Volume a;
    Volume b;
    bool overlap;
  } cases[] = {
      {"boxes apart", Cube({0, 0, 0}), Cube({2.5f, 0, 0}), false},
      {"boxes touching face to face", Cube({0, 0, 0}), Cube({2, 0, 0}), true},
      {"boxes crossing", Cube({0, 0, 0}), Cube({1.5f, 0.5f, -1}), true},
      {"small box inside", Cube({0, 0, 0}), Cube({0.3f, 0, 0}, {}, {0.2f, 0.2f, 0.2f}), true},
      {"big box around", Cube({0.3f, 0, 0}, {}, {0.2f, 0.2f, 0.2f}), Cube({0, 0, 0}), true},
      {"turned box reaching in with a corner", Cube({0, 0, 0}), Cube({2.3f, 0, 0}, {0, 45, 0}), true},
      // The turned box's bounds overlap the other box, the boxes themselves do not.
      {"turned box beside a corner", Cube({0, 0, 0}), Cube({1.9f, 0, 1.9f}, {0, 45, 0}), false},
      // Two edges cross one above the other: only the axis across both edges parts them.
      {"edges crossing apart", Cube({0, 0, 0}, {0, 0, 45}), Cube({0, 3, 0}, {45, 0, 0}), false},
      {"edges crossing through", Cube({0, 0, 0}, {0, 0, 45}), Cube({0, 2.7f, 0}, {45, 0, 0}), true},
      {"ball beside a corner", Cube({0, 0, 0}), Volume::Sphere({1.5f, 1.5f, 0}, 0.6f), false},
      {"ball over a corner", Volume::Sphere({1.5f, 1.5f, 0}, 0.75f), Cube({0, 0, 0}), true},
      {"ball touching a face", Cube({0, 0, 0}), Volume::Sphere({2, 0, 0}, 1), true},
      {"ball inside a box", Cube({0, 0, 0}), Volume::Sphere({0.2f, 0, 0}, 0.1f), true},
      {"ball short of a turned box", Cube({0, 0, 0}, {0, 45, 0}), Volume::Sphere({1.6f, 0, 0}, 0.1f), false},
      {"ball on a turned box's edge", Cube({0, 0, 0}, {0, 45, 0}), Volume::Sphere({1.6f, 0, 0}, 0.2f), true},
      {"balls touching", Volume::Sphere({0, 0, 0}, 1), Volume::Sphere({2, 0, 0}, 1), true},
      {"balls apart", Volume::Sphere({0, 0, 0}, 1), Volume::Sphere({2.01f, 0, 0}, 1), false},
      {"ball inside a ball", Volume::Sphere({0, 0, 0}, 1), Volume::Sphere({0.1f, 0, 0}, 0.2f), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.name;
    // Swapping the arguments covers both box-ball and ball-box calls, which must agree.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.name << ", the other way round";
  }
}

TEST(Volume, ColliderShapesTakeTheObjectsScaleAndBoundTheirTurn) {
  // Size times scale gives 2, -3 and 2; halved and without sign, that is 1, 1.5 and 1.
  const Volume box = Volume::Of({.kind = ColliderShape::Kind::Box, .size = {2, 1, 4}}, {1, 0, 0},
                                Quaternion::Euler(0, 90, 0), {1, -3, 0.5f});
  EXPECT_FLOAT_EQ(box.half.x, 1.0f);
  EXPECT_FLOAT_EQ(box.half.y, 1.5f);
  EXPECT_FLOAT_EQ(box.half.z, 1.0f);
  Vector3 min, max;
  box.Bounds(min, max);
  // The quarter turn swaps x and z, both 1 here, so min.x is center 1 minus 1. The tolerance
  // absorbs rounding from the rotation.
  EXPECT_NEAR(min.x, 0.0f, 1e-5f);
  EXPECT_NEAR(max.y, 1.5f, 1e-5f);
  EXPECT_NEAR(max.z, 1.0f, 1e-5f);

  // A ball grows with the largest scale; a flat box keeps a hair of thickness.
  const Volume ball = Volume::Of({.kind = ColliderShape::Kind::Sphere, .radius = 0.5f}, {}, {}, {1, 4, -2});
  EXPECT_FLOAT_EQ(ball.radius, 2.0f);
  const Volume flat = Volume::Of({.kind = ColliderShape::Kind::Box, .size = {1, 0, 1}}, {}, {}, {1, 1, 1});
  EXPECT_GT(flat.half.y, 0.0f);
}

}  // namespace
