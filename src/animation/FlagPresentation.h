#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

/// A flag that drops in: each time this object is shown, flag moves from local y = 0 to its
/// placed local position in 0.75 s.
class FlagPresentation : public engine::Component {
 public:
  engine::GameObject* flag = nullptr;

 protected:
  void OnEnable() override;

 private:
  /// Where the scene placed the flag, taken at the first showing, so that a showing that
  /// interrupts a drop still ends at the placed position.
  std::optional<engine::Vector3> placed_;
};
