/*
 * Holds the options and the chosen index, and places the open list's rows in screen pixels. Each
 * write of the index goes through Clamp, which lets captionText index a non-empty list directly.
 * OptionAt tests the same rectangles that OptionScreenRect gives out for drawing.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace engine {

int Dropdown::Clamp(int value) const {
  if (options_.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // Must follow the move, to clamp against the new list; onValueChanged is not raised even if the
  // index moves.
  value_ = Clamp(value_);
}

void Dropdown::SetValue(int value) {
  value = Clamp(value);
  if (value == value_) return;
  // Stored before the signal, so a handler that calls value() sees the new index.
  value_ = value;
  onValueChanged_(value_);
}

void Dropdown::SetValueWithoutNotify(int value) { value_ = Clamp(value); }

std::string Dropdown::captionText() const {
  return options_.empty() ? std::string{} : options_[static_cast<std::size_t>(value_)];
}

void Dropdown::OnDisable() {
  expanded_ = false;
  Selectable::OnDisable();
}

Rect Dropdown::OptionScreenRect(int index) const {
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  const auto corners = rt->GetWorldCorners();
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y;
  for (const Vector3& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
  }
  const float row = rowHeight_ * transform().lossyScale().y;
  // With the bottom edge at 200 and rows of 50 pixels, row 0 spans 150 to 200 and row 1 spans 100
  // to 150.
  return {left, bottom - static_cast<float>(index + 1) * row, right - left, row};
}

std::optional<int> Dropdown::OptionAt(Vector2 pixels) const {
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    // Rectangles include their edges, so a point on a shared edge goes to the upper row.
    if (OptionScreenRect(i).Contains(pixels)) return i;
  }
  return std::nullopt;
}

}  // namespace engine
