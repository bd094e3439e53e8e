#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

/// Drives a train forward every physics step: each of its tyres moves along its own forward
/// axis, so a curved piece that turns the tyres carries the train across to the other lane.
class TrainMovement : public engine::Component {
 public:
  /// The train's index + 1.
  int trainID = 1;
  /// The parts moved each physics step (the engine and the carriages).
  std::vector<engine::GameObject*> tyres;
  /// The front of the train: the camera, boarding passengers and lane switches aim at it.
  engine::GameObject* trainEngine = nullptr;
  /// Units per second.
  float trainSpeed = 7.5f;

 protected:
  void FixedUpdate() override;
};
