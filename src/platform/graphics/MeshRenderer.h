#pragma once

#include <cstddef>
#include <span>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

/// The generated shapes a renderer can draw. Each is centred on its origin and fills a unit
/// box before `size` scales it: Cylinder, Capsule and Cone stand along y, the Plane lies flat
/// (facing +y), the Wedge slopes down from its top-back edge to its front (+z) bottom edge, and
/// the Torus lies flat with a tube a quarter of its width.
enum class MeshShape { Box, Cylinder, Sphere, Capsule, Wedge, Plane, Cone, Torus };

/// The look of one drawn part, filled with designated initialisers.
struct MeshDef {
  MeshShape shape = MeshShape::Box;
  Vector3 size = Vector3::one();
  /// Placement of the shape relative to its object, before the object's own transform.
  Vector3 offset;
  Quaternion rotation;
  Color color;
  /// Drawn at full colour regardless of light (lamps, glowing pickups).
  bool emissive = false;
};

/// One coloured shape drawn at its object's transform. Models (trains, rails, scenery) are
/// several of these on child objects. The headless run keeps them as plain data.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(const MeshDef& def) : mesh(def) {}

  /// The renderers that are enabled on objects active in the hierarchy, of every engine alive,
  /// in no fixed order. A renderer joins when it becomes active and leaves when it is hidden,
  /// disabled or destroyed, so pooled copies waiting hidden cost a renderer nothing. The list
  /// changes as objects are shown and hidden: do not keep it across a frame's updates.
  static std::span<MeshRenderer* const> Active();

  MeshDef mesh;
  /// When set, a band of this colour is drawn round the shape's outline, unlit, so that it
  /// stands out from what lies behind it (high-contrast hazards).
  std::optional<Color> outline;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::size_t activeIndex_ = kNotListed;
};

}  // namespace engine
