/*
 * Plays the claim of a gold gift as a chain of timed steps. OnEnable resets the page and starts
 * the box bobbing; ClaimClick then schedules the payout and the closing together, and the payout
 * in turn schedules the count-up. previousReward and targetReward carry the totals from the payout
 * to that count-up, so ShowRewardGold has to run before UpdateTotalText.
 */
#include "menu/mainmenu/GiftClaimHandler.h"

#include <cmath>
#include <string>

#include "menu/mainmenu/MenuPageAnimation.h"
#include "menu/MenuServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "state/StaticClass.h"

void GiftClaimHandler::Awake() {
  if (giftBox) giftBoxRest_ = giftBox->transform().localPosition();
}

void GiftClaimHandler::OnEnable() {
  menu_services::ShowTotalGold(textTotalGold);
  Show(rewardCoins, false);
  // A page shown again starts over: claim offered, effect gone.
  Show(claimBtn, true);
  Show(coinEffect, false);
  if (!giftBox) return;
  engine::Tween::CancelAll(giftBox);
  giftBox->transform().SetLocalPosition(giftBoxRest_);
  // An earlier claim shrank the box to zero, so without this it would stay invisible on the next
  // showing.
  giftBox->transform().SetLocalScale(engine::Vector3::one());
  engine::Tween::MoveTo(giftBox, {.to = {0.0f, giftBoxRest_.y + 30.0f, 0.0f},
                                  .axes = engine::Axes::y,
                                  .time = 0.5f,
                                  .ease = engine::EaseType::linear,
                                  .loop = engine::LoopType::pingPong,
                                  .isLocal = true});
}

void GiftClaimHandler::ClaimClick() {
  Show(claimBtn, false);
  if (giftBox) {
    engine::Tween::CancelAll(giftBox);
    engine::Tween::ScaleTo(giftBox, {.to = engine::Vector3::zero(), .time = 0.5f, .ease = engine::EaseType::easeInBack});
  }
  Invoke("ShowRewardGold", 0.5f, [this] { ShowRewardGold(); });
  Invoke("ClosePage", 2.0f, [this] { ClosePage(); });
}

void GiftClaimHandler::ShowRewardGold() {
  // With nothing to draw from no gold is paid, yet the page still closes, because ClaimClick has
  // already scheduled ClosePage.
  if (RandomReward.empty()) {
    engine::Debug::LogError("GiftClaimHandler: no gift amounts to draw from");
    return;
  }
  reward = RandomReward[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(RandomReward.size())))];
  // Must be read before AddGold pays, or the reward would count twice: a total of 1000 and a draw
  // of 250 count from 1000 to 1250.
  previousReward = StaticClass::GetTotalGold();
  targetReward = previousReward + reward;
  if (textReward) textReward->SetText(std::to_string(reward));
  // Counting starts 1.25 s after the claim and takes 0.25 s, so it ends half a second before the
  // page closes.
  Invoke("UpdateTotalText", 0.75f, [this] { UpdateTotalText(); });
  Show(rewardCoins, true);
  StaticClass::AddGold(reward, true);
  Show(coinEffect, true);
  if (MenuPageAnimation::Instance) menu_services::ShowTotalGold(MenuPageAnimation::Instance->totalGoldText);
}

void GiftClaimHandler::UpdateTotalText() {
  engine::Tween::Value(gameObject(), {.from = static_cast<float>(previousReward),
                                      .to = static_cast<float>(targetReward),
                                      .time = 0.25f,
                                      .ease = engine::EaseType::linear,
                                      .onUpdate = [this](float value) { CurrentValueUpdateText(value); }});
}

void GiftClaimHandler::CurrentValueUpdateText(float value) {
  // The tween passes fractions on its way; rounding keeps the shown gold whole.
  if (textTotalGold) textTotalGold->SetText(std::to_string(std::lround(value)));
}

void GiftClaimHandler::ClosePage() {
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMenuAdIcon();
  gameObject().SetActive(false);
}
