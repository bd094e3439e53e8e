/*
 * Sets or clears the outline on the renderers under this object. Showing applies the present
 * high-contrast setting and then follows its change signal until hiding.
 */
#include "run/effects/HazardOutline.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "state/AccessibilityOptions.h"

void HazardOutline::OnEnable() {
  Show(AccessibilityOptions::HighContrast());
  switched_ = AccessibilityOptions::highContrastChanged().Connect([this](bool on) { Show(on); });
}

void HazardOutline::OnDisable() { switched_.Disconnect(); }

void HazardOutline::Show(bool on) {
  // Gathered anew at each call, so shapes added since are included.
  for (engine::MeshRenderer* shape : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    shape->outline = on ? std::optional<engine::Color>(color) : std::nullopt;
  }
}
