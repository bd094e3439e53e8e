#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GameAchivementsInfo;

/// The run scene's menu page: keeps one achievement card in each of the three slots and the
/// upgrade bar, how close the gold is to the next train for sale. One per scene, reachable
/// through Instance.
///
/// The slot lists must hold their cards in this order, since the stored index of a slot's
/// card is its position in the list: top {WatchVideo}; centre {WithoutCrash, Passengers};
/// bottom {KingPassengers, CollectCoins, Levels}.
class GameMenuHandler : public engine::Component {
 public:
  /// The menu of the current scene; set when it is made.
  static inline GameMenuHandler* Instance = nullptr;

  /// Local x of the sparkle at a full bar.
  static constexpr float kBarEffectLength = 507.9f;

  engine::Image* mUpgradeFillBar = nullptr;
  /// " / " followed by the next train's price, empty when none is for sale.
  engine::Text* mNextLockedTrainCoinsText = nullptr;
  engine::Text* mCurrentLevelText = nullptr;
  /// The garage button; its PunchTweenAnimation is switched on while the gold covers the next
  /// train.
  engine::GameObject* mUpgradeBtn = nullptr;
  std::vector<GameAchivementsInfo*> mAchievementsTop;
  std::vector<GameAchivementsInfo*> mAchievementsCenter;
  std::vector<GameAchivementsInfo*> mAchievementsBottom;
  /// Sparkle at the bar's end.
  engine::GameObject* mBarFillEffect = nullptr;
  engine::Vector3 mEffectPos;

  /// Fills the top, centre and bottom slots in that order.
  void SetAchievements();
  /// Draws a new card for the slot when its draw flag is "true", else shows its stored card.
  void SetTopAchievement();
  void SetCenterAchievement();
  void SetBottomAchievement();
  void SetUpgradeBarFill();
  /// Shows the sparkle at the bar's end for 0.5 s.
  void PlayBarEffect();
  void StopBarEffect();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetSlot(const std::vector<GameAchivementsInfo*>& cards, bool draw, int storedIndex, const char* slotName);
  void SetUpgradeAnimation(bool on);

  engine::ScopedConnection rewardConnection_;
};
