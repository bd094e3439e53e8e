#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

/// Renderer: tint the Image on the same object by tint() (normal, pressed or disabled colour).
///
/// A control that takes presses: Button, Toggle, Dropdown, Slider. Its hit area is its object's
/// RectTransform.
class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  /// Shown, enabled and interactable: a press on it would act.
  bool IsInteractable() const;

  Color normalColor() const { return normalColor_; }
  void SetNormalColor(Color c) { normalColor_ = c; }
  Color pressedColor() const { return pressedColor_; }
  void SetPressedColor(Color c) { pressedColor_ = c; }
  Color disabledColor() const { return disabledColor_; }
  void SetDisabledColor(Color c) { disabledColor_ = c; }
  /// Held down by the pointer since a press that landed on it; cleared when the pointer lifts.
  bool isPressed() const { return pressed_; }
  void SetPressed(bool p) { pressed_ = p; }
  /// The colour the renderer multiplies into the control's Image.
  Color tint() const;

  /// Acts on a press if IsInteractable(); returns whether it acted.
  bool Press();
  /// Where the pointer is while a press that landed on the control is held (screen pixels,
  /// origin bottom left), from the frame of the press on; only while interactable.
  void PointerAt(Vector2 pixels) {
    if (IsInteractable()) OnPointerAt(pixels);
  }

 protected:
  /// What a press does; only called while interactable.
  virtual void OnPress() = 0;
  /// A control that follows the held pointer (a slider) acts on it here.
  virtual void OnPointerAt(Vector2 /*pixels*/) {}
  void OnDisable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Color normalColor_{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
