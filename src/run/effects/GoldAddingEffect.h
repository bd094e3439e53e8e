#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

/// A burst of gold images that fly in one after another from the screen centre to where each
/// stands (its place when the effect was made), each landing with the run's coin sound; hides
/// itself when the last has started.
class GoldAddingEffect : public engine::Component {
 public:
  std::vector<engine::GameObject*> allImages;
  /// Seconds each image flies.
  float animTime = 0.15f;
  /// Seconds between the starts of two images.
  float delayTime = 0.1f;
  /// Screen point the images fly from, in pixels; the screen centre when shown.
  engine::Vector3 pos;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<engine::Vector3> homes_;
};
