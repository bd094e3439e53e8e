#pragma once

#include "platform/core/ObjectId.h"
#include "platform/core/Signal.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Selectable.h"

namespace engine {

/// Renderer: nothing beyond Selectable; the fill (an Image filled from the left) and the knob
/// are ordinary children that the slider keeps at its value.
///
/// A value from 0 to 1 along the slider's width: a press sets it to where it lands, and it
/// follows the pointer while the press is held; onValueChanged is raised with each new value.
class Slider : public Selectable {
 public:
  float value() const { return value_; }
  /// Clamped to 0..1; raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  Signal<float>& onValueChanged() { return onValueChanged_; }
  /// The Image whose fill amount shows the value, and the element moved along to it (either
  /// may be null).
  void SetFill(GameObject* fill);
  void SetKnob(GameObject* knob);
  /// The value a press at this point of the screen (pixels, origin bottom left) would set.
  float ValueAt(Vector2 pixels) const;

 protected:
  void OnPress() override {}
  void OnPointerAt(Vector2 pixels) override { SetValue(ValueAt(pixels)); }

 private:
  void ShowValue();

  float value_ = 1.0f;
  ObjectId fill_;
  ObjectId knob_;
  Signal<float> onValueChanged_;
};

}  // namespace engine
