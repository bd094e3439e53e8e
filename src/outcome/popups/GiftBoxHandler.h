#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The gift box popup of the run scene: a box that begs for attention and opens for a watched
/// rewarded video, paying a random amount of gold. One per scene, reachable through Instance.
class GiftBoxHandler : public engine::Component {
 public:
  /// The popup of the current scene; set when it is made.
  static inline GiftBoxHandler* Instance = nullptr;

  /// The lid and the box.
  engine::GameObject* GiftBoxTop = nullptr;
  engine::GameObject* GiftBoxDown = nullptr;
  engine::GameObject* mOpenBtn = nullptr;
  engine::GameObject* mNoThanksBtn = nullptr;
  engine::GameObject* mCoinImage = nullptr;
  engine::GameObject* mTitle = nullptr;
  /// "+ " followed by the amount paid.
  engine::Text* mTextReward = nullptr;
  /// Rest position of the lid, local.
  engine::Vector3 giftBoxTopPos;
  /// Light effect shown while the box opens.
  engine::GameObject* Portal = nullptr;
  /// Three coin bursts, shown 0.5 s apart after the payout.
  engine::GameObject* Coins1 = nullptr;
  engine::GameObject* Coins2 = nullptr;
  engine::GameObject* Coins3 = nullptr;
  /// Amounts to draw from.
  std::vector<int> Reward{100, 150, 200, 250};

  /// Asks for the rewarded video that opens the box.
  void OpenClick();
  void NoThanksClick();
  /// The video was watched to its end: the box opens and pays.
  void OpenSuccess();

  /// The attention loop: the box stretches and the lid lifts and shakes; ResetAnim after 2 s.
  void DoAnim();
  /// Box and lid back at rest; DoAnim again after 1 s.
  void ResetAnim();
  void ShowNoThanks();
  /// Pays a random amount from Reward with its toast and starts the coin bursts.
  void GiveReward();
  engine::Routine BlastCoins();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// Stops the attention loop and puts box and lid at rest.
  void StopAttention();

  engine::ScopedConnection rewardConnection_;
};
