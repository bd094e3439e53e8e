/*
 * Keeps the enabled lights in the order they were enabled. Removal preserves that order, so when
 * the front light leaves, the next oldest becomes the one main() returns.
 */
#include "platform/graphics/Light.h"

#include <algorithm>
#include <vector>

#include "platform/core/Transform.h"

namespace engine {
namespace {

std::vector<Light*>& ActiveLights() {
  static std::vector<Light*> lights;
  return lights;
}

}  // namespace

Light* Light::main() {
  const auto& lights = ActiveLights();
  return lights.empty() ? nullptr : lights.front();
}

Vector3 Light::direction() const { return transform().forward().normalized(); }

void Light::OnEnable() { ActiveLights().push_back(this); }

void Light::OnDisable() { std::erase(ActiveLights(), this); }

}  // namespace engine
