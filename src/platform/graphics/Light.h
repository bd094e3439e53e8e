#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

/// Settings of a directional light.
struct LightDef {
  Color color = Color::FromRgb(0xfff4e0);
  float intensity = 1.0f;
  /// Light that reaches every surface whatever its facing.
  Color ambient = Color::FromRgb(0x6a7380);
};

/// Sunlight: shines along its object's +z (turn the object to aim it). The renderer lights the
/// scene with `Light::main()`.
class Light : public Component {
 public:
  Light() = default;
  explicit Light(const LightDef& def) : settings(def) {}

  /// The first light that became active and still is, or null.
  static Light* main();
  /// Unit direction the light travels in, in world space.
  Vector3 direction() const;

  LightDef settings;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
