/*
 * Keeps the enabled cameras in a list of plain pointers that owns nothing, and builds the matrices
 * that take a world point through view and clip space to screen pixels.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace engine {
namespace {

std::vector<Camera*>& ActiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  const auto& cameras = ActiveCameras();
  for (Camera* c : cameras) {
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

Matrix4 Camera::ViewMatrix() const {
  return Matrix4::View(transform().position(), transform().rotation());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  // A zero aspect would divide by zero and a negative one would mirror x, so both fall back to 1.
  return Matrix4::Perspective(settings.fieldOfView, aspect > 0.0f ? aspect : 1.0f, settings.nearClip,
                              settings.farClip);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const Vector3 view = ViewMatrix().TransformPoint(world);
  const Vector3 ndc = ProjectionMatrix(h > 0.0f ? w / h : 1.0f).TransformPoint(view);
  // Maps -1..1 onto the screen: ndc.x 0.5 at width 1000 gives 750. Depth comes from view space
  // because ndc.z is not a distance.
  return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, view.z};
}

void Camera::OnEnable() { ActiveCameras().push_back(this); }

void Camera::OnDisable() { std::erase(ActiveCameras(), this); }

}  // namespace engine
