#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The level-up popup of the run scene, opened every fifth completed level: its bar fills, the
/// experience level rises and the claim button pays a gold reward, after which the popup
/// closes and the reward-train popup may follow.
class LevelUpHandler : public engine::Component {
 public:
  /// Progress bar, filled 0 to 1 while the popup opens.
  engine::Image* barFill = nullptr;
  /// "L" followed by the current and by the next experience level.
  engine::Text* textCurrentLevel = nullptr;
  engine::Text* textNextLevel = nullptr;
  /// The experience level as a plain number.
  engine::Text* textUserCurrentLevel = nullptr;
  engine::Text* textRewardAmount = nullptr;
  engine::Text* textTotalGold = nullptr;
  engine::GameObject* claimBtn = nullptr;
  /// Coin burst shown on claim.
  engine::GameObject* coinEffectParent = nullptr;

  std::int32_t basicReward = 100;
  std::int32_t increamentReward = 100;
  /// Reward of this level-up: increamentReward + basicReward × experience level.
  std::int32_t currentReward = 0;
  /// Start and end of the total-gold count-up after the claim.
  std::int32_t previousReward = 0;
  std::int32_t targetReward = 0;

  /// Per-step callback of the bar animation.
  void CurrentValueUpdate(float fill);
  /// 1.75 s after opening: raises and stores the experience level, then offers the claim.
  void ShowClaimBtn();
  void ClaimClick();
  /// Counts the total-gold text up from previousReward to targetReward.
  void UpdateTotalText();
  void CurrentValueUpdateText(int value);
  /// Lets the page manager open the reward-train popup, then hides this popup.
  void ClosePage();

 protected:
  void OnEnable() override;
};
