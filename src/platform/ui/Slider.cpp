/*
 * Keeps a value in 0..1 and mirrors it to a fill image and a knob. Both are held by id and looked
 * up on each change, so one that is not found is skipped.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping, so a pointer dragged further past an end raises nothing more.
  if (value_ != before) onValueChanged_(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  ShowValue();
}

void Slider::SetFill(GameObject* fill) {
  fill_ = fill ? fill->id() : ObjectId{};
  ShowValue();
}

void Slider::SetKnob(GameObject* knob) {
  knob_ = knob ? knob->id() : ObjectId{};
  ShowValue();
}

float Slider::ValueAt(Vector2 pixels) const {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return value_;
  const auto corners = rect->GetWorldCorners();
  const float left = corners[0].x, width = corners[3].x - corners[0].x;
  if (width <= 0.0f) return value_;
  // With the left edge at 200 and a width of 400, a pointer at 300 gives 0.25.
  return std::clamp((pixels.x - left) / width, 0.0f, 1.0f);
}

void Slider::ShowValue() {
  Engine& engine = gameObject().engine();
  if (GameObject* fill = engine.FindObject(fill_)) {
    if (auto* image = fill->GetComponent<Image>()) image->SetFillAmount(value_);
  }
  if (GameObject* knob = engine.FindObject(knob_)) {
    if (auto* rect = knob->GetComponent<RectTransform>()) {
      rect->SetAnchors({value_, 0.5f}, {value_, 0.5f});
      rect->SetAnchoredPosition({0.0f, 0.0f});
    }
  }
}

}  // namespace engine
