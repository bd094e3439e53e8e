#pragma once

#include "platform/core/ObjectId.h"
#include "platform/core/Signal.h"
#include "platform/ui/Selectable.h"

namespace engine {

class GameObject;

/// Renderer: nothing beyond Selectable; the check mark is an ordinary child object that the
/// toggle shows while on.
///
/// An on/off switch: a press flips isOn and raises onValueChanged with the new value.
class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  /// Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Signal<bool>& onValueChanged() { return onValueChanged_; }
  /// The object shown while on and hidden while off (may be null).
  void SetGraphic(GameObject* graphic);
  GameObject* graphic() const;

 protected:
  void OnPress() override { SetIsOn(!isOn_); }

 private:
  void ShowGraphic();

  bool isOn_ = true;
  ObjectId graphic_;
  Signal<bool> onValueChanged_;
};

}  // namespace engine
