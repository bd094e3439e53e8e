#pragma once

#include "platform/core/Component.h"
#include "platform/graphics/Matrix4.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

/// Settings of a camera component; the camera looks down its object's +z with +y up.
struct CameraDef {
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 400.0f;
  Color backgroundColor = Color::FromRgb(0x8fc7ea);
  bool fog = true;
  Color fogColor = Color::FromRgb(0xc4def0);
  /// Distances from the camera, in world units, where fog begins and where it is full.
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
};

/// A view into the scene. The renderer draws through `Camera::main()`; the headless run keeps
/// the component as data (game code still reads and moves the camera object).
class Camera : public Component {
 public:
  Camera() = default;
  explicit Camera(const CameraDef& def) : settings(def) {}

  /// The tag of the object whose camera main() prefers.
  static constexpr const char* kMainCameraTag = "MainCamera";

  /// The first active camera on an object tagged kMainCameraTag, else the first active camera
  /// (in the order they became active), else null.
  static Camera* main();

  Matrix4 ViewMatrix() const;
  /// Projection for a viewport of this width / height.
  Matrix4 ProjectionMatrix(float aspect) const;
  /// Screen pixels (origin bottom left, Screen's size) of a world point; z is the distance in
  /// front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;

  CameraDef settings;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
