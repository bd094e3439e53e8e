/*
 * Builds each shape of a table with desktop::BuildShape and measures the mesh against what the
 * table says. One pass over the vertices gathers the extent and checks the normals, with
 * InnerPoint giving the point they must lead away from.
 */
#include "backends/desktop/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::MeshShape;
using engine::Vector3;

struct ShapeCase {
  MeshShape shape;
  const char* name;
  Vector3 halfExtents;
};

constexpr ShapeCase kShapes[] = {
    {MeshShape::Box, "Box", {0.5f, 0.5f, 0.5f}},
    {MeshShape::Cylinder, "Cylinder", {0.5f, 0.5f, 0.5f}},
    {MeshShape::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
    {MeshShape::Capsule, "Capsule", {0.5f, 0.5f, 0.5f}},
    {MeshShape::Wedge, "Wedge", {0.5f, 0.5f, 0.5f}},
    {MeshShape::Plane, "Plane", {0.5f, 0.0f, 0.5f}},
    {MeshShape::Cone, "Cone", {0.5f, 0.5f, 0.5f}},
    {MeshShape::Torus, "Torus", {0.5f, 0.125f, 0.5f}},
};

// The point a normal should point away from: the centre, or for the ring the middle of its tube.
Vector3 InnerPoint(MeshShape shape, Vector3 p) {
  // The ring reaches 0.5 from the axis with a tube of radius 0.125, so the tube's middle runs at
  // 0.5 - 0.125 = 0.375; dropping y before normalizing picks the spot on that circle nearest to p.
  if (shape != MeshShape::Torus) return Vector3::zero();
  return Vector3{p.x, 0, p.z}.normalized() * 0.375f;
}

TEST(ShapeGeometry, EveryShapeFillsTheUnitBoxWithOutwardUnitNormals) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    const desktop::ShapeMesh mesh = desktop::BuildShape(c.shape);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_TRUE(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                            [&](std::uint32_t i) { return i < mesh.vertices.size(); }));
    Vector3 reach;
    for (const desktop::ShapeVertex& v : mesh.vertices) {
      reach = {std::max(reach.x, std::fabs(v.position.x)), std::max(reach.y, std::fabs(v.position.y)),
               std::max(reach.z, std::fabs(v.position.z))};
      EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
      // A normal standing straight up from the flat Plane gives a product of 0, so right angles
      // have to pass, with a little slack for rounding.
      EXPECT_GE(Vector3::Dot(v.normal, v.position - InnerPoint(c.shape, v.position)), -1e-4f)
          << "normal points inward at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
    }
    EXPECT_NEAR(reach.x, c.halfExtents.x, 1e-4f);
    EXPECT_NEAR(reach.y, c.halfExtents.y, 1e-4f);
    EXPECT_NEAR(reach.z, c.halfExtents.z, 1e-4f);
  }
}

}  // namespace
