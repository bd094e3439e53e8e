#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Vector3.h"

namespace desktop {

struct ShapeVertex {
  engine::Vector3 position;
  engine::Vector3 normal;
};

/// Indexed triangles of one generated shape.
struct ShapeMesh {
  std::vector<ShapeVertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// Builds the unit form of a shape as MeshShape describes it: centred on the origin inside the
/// box from -0.5 to 0.5 on each axis, with unit normals pointing out of the surface.
ShapeMesh BuildShape(engine::MeshShape shape);

}  // namespace desktop
