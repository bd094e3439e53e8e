/*
 * Checks the meshes of gles::BuildShape in both their full and coarse forms. ForEachForm walks the
 * shape table and hands each built mesh to a check, which looks at extent, normals or winding. A
 * last test compares the triangle counts of the two forms and holds them against gles::IsRounded.
 */
#include "backends/gles/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
  // With an outer reach of 0.5 and a tube radius of 0.125, the tube's middle circles the axis at
  // 0.375.
  if (shape != MeshShape::Torus) return Vector3::zero();
  return Vector3{p.x, 0, p.z}.normalized() * 0.375f;
}

constexpr gles::ShapeDetail kDetails[] = {gles::ShapeDetail::Full, gles::ShapeDetail::Coarse};

// Every shape in both its forms.
template <typename Check>
void ForEachForm(Check check) {
  // An ASSERT that fails inside check returns from that one call only, so the remaining shapes and
  // forms still run. The trace lives in the same scope as the call and names the form in each
  // failure.
  for (const ShapeCase& c : kShapes) {
    for (const gles::ShapeDetail detail : kDetails) {
      SCOPED_TRACE(std::string(c.name) + (detail == gles::ShapeDetail::Full ? ", full" : ", coarse"));
      check(c, gles::BuildShape(c.shape, detail));
    }
  }
}

TEST(ShapeGeometry, EveryShapeFillsTheUnitBoxWithOutwardUnitNormals) {
  ForEachForm([](const ShapeCase& c, const gles::ShapeMesh& mesh) {
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_TRUE(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                            [&](std::uint32_t i) { return i < mesh.vertices.size(); }));
    Vector3 reach;
    for (const gles::ShapeVertex& v : mesh.vertices) {
      reach = {std::max(reach.x, std::fabs(v.position.x)), std::max(reach.y, std::fabs(v.position.y)),
               std::max(reach.z, std::fabs(v.position.z))};
      EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
      EXPECT_GE(Vector3::Dot(v.normal, v.position - InnerPoint(c.shape, v.position)), -1e-4f)
          << "normal points inward at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
    }
    // The coarse form has to reach the same box as the full one, so that a part keeps its size
    // when its form changes.
    EXPECT_NEAR(reach.x, c.halfExtents.x, 1e-4f);
    EXPECT_NEAR(reach.y, c.halfExtents.y, 1e-4f);
    EXPECT_NEAR(reach.z, c.halfExtents.z, 1e-4f);
  });
}

// The renderer skips the faces that turn away from the camera by their winding, which is only
// right when every triangle's winding agrees with its normals.
TEST(ShapeGeometry, EveryTriangleFacesTheWayItsNormalsPoint) {
  ForEachForm([](const ShapeCase&, const gles::ShapeMesh& mesh) {
    int inward = 0;
    // The bound i + 2 keeps the last read inside the list even if its length is no multiple of
    // three.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const gles::ShapeVertex& a = mesh.vertices[mesh.indices[i]];
      const gles::ShapeVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const gles::ShapeVertex& d = mesh.vertices[mesh.indices[i + 2]];
      // The cross product points to the side from which a, b, d wind as the mesh expects: for
      // (0,0,0), (1,0,0), (0,1,0) it is (0,0,1), so the normals must lean towards +z. Its length
      // is twice the triangle's area, which is why a tiny one marks a sliver.
      const Vector3 facing = Vector3::Cross(b.position - a.position, d.position - a.position);
      if (facing.magnitude() < 1e-6f) continue;  // a sliver at a pole covers no pixel
      if (Vector3::Dot(facing, a.normal + b.normal + d.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << "of " << mesh.indices.size() / 3 << " triangles";
  });
}

TEST(ShapeGeometry, TheCoarseFormOfARoundedShapeHasFewerTriangles) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    const auto full = gles::BuildShape(c.shape).indices.size();
    const auto coarse = gles::BuildShape(c.shape, gles::ShapeDetail::Coarse).indices.size();
    // Ties IsRounded to BuildShape: a shape it reports as rounded must lose triangles in the
    // coarse form, and every other shape must keep its count.
    if (gles::IsRounded(c.shape)) {
      EXPECT_LT(coarse, full);
    } else {
      EXPECT_EQ(coarse, full);
    }
  }
}

}  // namespace
