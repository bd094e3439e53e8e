#pragma once

#include "platform/core/Signal.h"
#include "platform/ui/Selectable.h"

namespace engine {

/// Renderer: as Selectable (tint(), isPressed()); the label is a Text on a child object.
///
/// A push button: a press raises onClick (colours and pressed state: see Selectable).
class Button : public Selectable {
 public:
  Signal<>& onClick() { return onClick_; }

 protected:
  void OnPress() override { onClick_(); }

 private:
  Signal<> onClick_;
};

}  // namespace engine
