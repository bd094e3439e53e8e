/*
 * Decides whether a control may act on a press and which colour it shows, with disabled taking
 * precedence over pressed.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && !gameObject().destroyed();
}

Color Selectable::tint() const {
  if (!interactable_) return disabledColor_;
  return pressed_ ? pressedColor_ : normalColor_;
}

bool Selectable::Press() {
  if (!IsInteractable()) return false;
  OnPress();
  return true;
}

}  // namespace engine
