#pragma once

#include "platform/core/Component.h"

/// Scenery that stays where it was put: the object hides itself, children and all, once its far
/// end lies behind what the run's camera can see (GamePlayManager::PassedLine), so that what the
/// train has left behind costs nothing more. Whatever places the object ahead again shows it.
class HideWhenPassed : public engine::Component {
 public:
  /// World z of the far end, less the object's own z.
  float reach = 0.0f;

 protected:
  void LateUpdate() override;
};
