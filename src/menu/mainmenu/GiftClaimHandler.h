#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The gift claim page of the main menu, opened after the menu's gift video: a bobbing gift
/// box whose claim pays a random amount of gold and counts the total up.
class GiftClaimHandler : public engine::Component {
 public:
  engine::GameObject* giftBox = nullptr;
  /// The coins and the amount shown once the box has gone.
  engine::GameObject* rewardCoins = nullptr;
  engine::GameObject* claimBtn = nullptr;
  engine::Text* textReward = nullptr;
  engine::Text* textTotalGold = nullptr;
  engine::GameObject* coinEffect = nullptr;
  /// The amount drawn by the last claim.
  int reward = 0;
  /// Amounts to draw from.
  std::vector<int> RandomReward{150, 200, 250, 300, 350, 400, 450, 500, 550};
  /// The total before and after the last claim, the ends of the count-up.
  int previousReward = 0;
  int targetReward = 0;

  /// The box shrinks away, the gold follows after 0.5 s and the page closes 2 s after the claim.
  void ClaimClick();
  /// Draws the amount, pays it with its toast and counts the total up 0.75 s later.
  void ShowRewardGold();
  void UpdateTotalText();
  void CurrentValueUpdateText(float value);
  void ClosePage();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Where the box rests, so that a page shown again bobs from the same place.
  engine::Vector3 giftBoxRest_;
};
