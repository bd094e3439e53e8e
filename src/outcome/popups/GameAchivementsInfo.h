#pragma once

#include <vector>

#include "outcome/popups/AchievementOrder.h"
#include "outcome/popups/AchievementType.h"
#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// One achievement card of the run scene's menu: its task, its progress towards the stored
/// target and, once reached, a collect face whose button pays the stored reward.
class GameAchivementsInfo : public engine::Component {
 public:
  AchievementType mAchievementType = AchievementType::WatchVideo;
  AchievementOrder mAchievementOrder = AchievementOrder::Top;
  /// Progress, " / ", target.
  engine::Text* mDescriptionText = nullptr;
  engine::Text* mTargetText = nullptr;
  /// The reward on the collectable and on the locked face.
  engine::Text* mRewardTextCollectSet = nullptr;
  engine::Text* mRewardTextLockedSet = nullptr;
  engine::GameObject* mLockedSet = nullptr;
  /// The collectable face, with its collect button.
  engine::GameObject* mCollectSet = nullptr;
  /// Reward amounts to draw from.
  std::vector<int> Rewards{200, 250, 300};

  /// Draws this card as its slot's new one: stores its reward, index and target (a target that
  /// grows with every collection of the kind) and shows it.
  void SetAchievementsTarget(AchievementType type, AchievementOrder order);
  /// Writes the stored target, progress and reward of type into the texts, then picks a face.
  void ShowAchievementsData(AchievementType type);
  /// Shows the collect face when the task is done, the locked face otherwise.
  void CheckAchievement();
  /// The collect button: a video for the watch-video card, the reward at once for the others.
  void CollectClick();
  /// Pays the stored reward, resets the kind's progress and has the slot draw a new card.
  void CollectSuccess();
  /// Flies coins from the collect face to the menu's gold counter.
  void ShowCoinAddingEffect();

  /// The stored progress and target of a counted kind (WatchVideo and WithoutCrash have none).
  static int Progress(AchievementType type);
  static int Target(AchievementType type);
  /// The stored reward of a kind.
  static int StoredReward(AchievementType type);
};
