#pragma once

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The reward-train popup of the run scene: progress towards the train given free at level
/// freeTrainUnlockLevel, shown after each level-up while that train is locked.
class RewardTrainPopUpHandler : public engine::Component {
 public:
  /// The train given free.
  static constexpr int kRewardTrain = 2;

  engine::Image* rewardTrainFillBar = nullptr;
  /// The progress in percent, shown once the bar has filled.
  engine::Text* rewardTrainFillPercent = nullptr;
  engine::GameObject* BtnOK = nullptr;
  engine::GameObject* BtnUse = nullptr;
  /// currentLevelCompleted ÷ freeTrainUnlockLevel.
  float fillAmount = 0.0f;

  /// Unlocks the free train when its level is reached, then closes.
  void OkBtn();
  /// As OkBtn, and the next run uses the free train.
  void UseBtn();
  /// Per-step callback of the bar animation.
  void CurrentValueUpdate(float fill);
  /// After the bar has filled: the percentage and the OK or the use button.
  void ShowValue();

 protected:
  void OnEnable() override;

 private:
  void UnlockRewardTrain();
};
