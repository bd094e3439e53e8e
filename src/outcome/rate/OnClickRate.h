#pragma once

#include "platform/core/Component.h"

namespace engine {
class Button;
}

/// One star of the rate popup. Its object's name is its index, "0" to "4"; pressing it chooses
/// that many stars plus one.
class OnClickRate : public engine::Component {
 public:
  /// The star's own button, found when the star is made.
  engine::Button* button = nullptr;

  /// The star's press: chooses the stars on the current rate popup.
  void OnStarClick();

 protected:
  void Awake() override;
  void Start() override;
};
