#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

/// The "3, 2, 1, GO" before a run: each time it is shown it hides the run's control buttons,
/// pops the four images in turn 0.35 s apart, then sets the run manager's start flag
/// (1.4 s after it was shown), shrinks itself away and shows the buttons for this run.
class IntroCountDown : public engine::Component {
 public:
  /// The run's control buttons. In the tutorial run only button 2 comes back; button 1 stays
  /// hidden before level 4 and in bonus levels.
  std::vector<engine::GameObject*> gamePlayBtns;
  /// The four count-down images, shown in order.
  std::vector<engine::GameObject*> countDownText;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine CountDown(float stepDelay);
  void ShowButtons();

  engine::Vector3 ownScale_ = engine::Vector3::one();
};
