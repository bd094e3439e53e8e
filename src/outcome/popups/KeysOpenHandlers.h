#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The keys popup of the run scene: nine lockers, each hiding a random gold amount, opened one
/// key at a time; when the keys run out a rewarded video refills them to 3. One per scene,
/// reachable through Instance.
class KeysOpenHandlers : public engine::Component {
 public:
  static constexpr int kLockers = 9;

  /// The popup of the current scene; set when it is made.
  static inline KeysOpenHandlers* Instance = nullptr;

  /// Locker icons; each icon's parent carries the locker's Button.
  std::array<engine::GameObject*, kLockers> mAllLockersIcons{};
  /// The amount under each locker.
  std::array<engine::Text*, kLockers> mTextAllLockersRewards{};
  std::array<engine::GameObject*, kLockers> mAllLockersEffects{};
  std::array<engine::GameObject*, kLockers> mAllCoinBlastEffects{};
  /// Closed-locker picture given to every icon when the popup opens.
  std::string mLockerSprite;
  /// "+ " followed by the highest amount on offer.
  engine::Text* mTextBestReward = nullptr;
  engine::GameObject* mGetMoreKeysBtn = nullptr;
  engine::GameObject* mNoThanksBtn = nullptr;

  /// Amounts the lockers draw from.
  std::vector<int> mLockersRewrads{100, 150, 200, 250, 300, 350, 400, 450, 500};
  /// The amounts drawn for this showing, one per locker.
  std::array<int, kLockers> mCurrentRewards{};
  std::int32_t mHighestReward = 0;
  /// Lockers opened since the popup was made (not reset when it is shown again).
  std::int32_t mOpenedLockers = 0;
  /// Index of the locker clicked last.
  std::int32_t mCurrentLocker = 0;

  /// A locker's button, index 0 to 8: opens it when a key is left.
  void LockerClick(int index);
  /// Asks for a rewarded video that refills the keys.
  void GetMoreKeysClick();
  void NoThanksClick();
  /// The refill video was watched to its end: 3 keys again.
  void GetMoreKeysSuccess();

  /// Draws the nine amounts and the highest of them.
  void SetRewardForLockers();
  /// Every icon breathes (scale ping-pong) out of step with the others.
  void ShowLockerAnim();
  /// Shows the opening effect of a locker and hides its icon.
  void ShowLockerEffect(int index);
  void ShowCoinBlastEffect(int index);
  void ShowNoThanksButton();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::ScopedConnection rewardConnection_;
};
