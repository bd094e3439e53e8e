#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Vector3.h"

namespace gles {

struct ShapeVertex {
  engine::Vector3 position;
  engine::Vector3 normal;
};

/// Indexed triangles of one generated shape.
struct ShapeMesh {
  std::vector<ShapeVertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// How finely a rounded shape is cut into triangles: in full, or coarse for parts seen only a
/// few tens of pixels across. Flat-sided shapes are the same either way.
enum class ShapeDetail { Full, Coarse };

/// Builds the unit form of a shape as MeshShape describes it: centred on the origin inside the
/// box from -0.5 to 0.5 on each axis, with unit normals pointing out of the surface, and each
/// triangle (a, b, c) facing out: (b - a) x (c - a) points the way its normals do.
ShapeMesh BuildShape(engine::MeshShape shape, ShapeDetail detail = ShapeDetail::Full);

/// True for the shapes whose coarse form differs from the full one.
constexpr bool IsRounded(engine::MeshShape shape) {
  return shape != engine::MeshShape::Box && shape != engine::MeshShape::Wedge && shape != engine::MeshShape::Plane;
}

/// True for the shapes that enclose a solid (all but the Plane): their inside is never seen, so
/// faces turned away from the camera need not be drawn.
constexpr bool IsClosed(engine::MeshShape shape) { return shape != engine::MeshShape::Plane; }

}  // namespace gles
