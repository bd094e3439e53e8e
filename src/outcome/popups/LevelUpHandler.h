#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The level-up popup of the run scene. A level-up is earned when the level complete page
/// opens (EarnLevelUp): the experience level rises and its gold reward is owed, both stored at
/// once. The popup then shows it, on that page or, if the player left first, on the next run
/// scene's menu page: its bar fills and the claim button pays what is owed, after which the
/// popup closes and the reward-train popup may follow.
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
  /// Reward shown and paid by the claim: the gold owed (increamentReward + basicReward × the
  /// experience level the level-up started from).
  std::int32_t currentReward = 0;
  /// Start and end of the total-gold count-up after the claim.
  std::int32_t previousReward = 0;
  std::int32_t targetReward = 0;

  /// A level-up is earned: raises the stored experience level and adds its reward to the gold
  /// owed, in the same step.
  void EarnLevelUp();
  /// Whether a level-up's gold is owed, its popup not yet claimed.
  static bool LevelUpOwed();

  /// Per-step callback of the bar animation.
  void CurrentValueUpdate(float fill);
  /// 1.75 s after opening: shows the new experience level and offers the claim.
  void ShowClaimBtn();
  /// Pays the gold owed and clears the debt in the same step.
  void ClaimClick();
  /// Counts the total-gold text up from previousReward to targetReward.
  void UpdateTotalText();
  void CurrentValueUpdateText(int value);
  /// Lets the page manager open the reward-train popup, then hides this popup.
  void ClosePage();

 protected:
  void OnEnable() override;
};
