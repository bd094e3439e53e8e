/*
 * Fills the three achievement slots and the upgrade bar whenever the menu is enabled, and again
 * after a menu reward video. Each slot passes its draw flag and stored index to SetSlot, which
 * either shows the stored card or picks a random one and lets that card store its new state. The
 * bar compares total gold with the next train's cost, then drives the button pulse and a delayed
 * sparkle.
 */
#include "outcome/popups/GameMenuHandler.h"

#include <string>

#include "animation/PunchTweenAnimation.h"
#include "outcome/popups/GameAchivementsInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

std::string LockKey(int train) { return std::string(StaticClass::LockStatus) + std::to_string(train); }

}  // namespace

void GameMenuHandler::Awake() {
  Instance = this;
  // The callback captures no object and goes through Instance, so it does nothing when no menu
  // exists.
  rewardConnection_ = BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::MenuWatchVideo, [] {
    if (!Instance) return;
    Instance->SetUpgradeBarFill();
    Instance->SetAchievements();
  });
}

void GameMenuHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameMenuHandler::OnEnable() {
  for (int train = 0; train < StaticClass::TotalTrains; ++train) {
    // Only missing keys are written, so the status of trains already stored survives each opening
    // of the menu.
    if (!engine::Settings::HasKey(LockKey(train))) engine::Settings::SetInt(LockKey(train), 0);
  }
  // The first train is always owned.
  if (engine::Settings::GetInt(LockKey(0)) == 0) engine::Settings::SetInt(LockKey(0), 1);

  SetAchievements();
  if (mCurrentLevelText) mCurrentLevelText->SetText(std::to_string(StaticClass::LevelsUnlocked()));
  SetUpgradeBarFill();
}

void GameMenuHandler::SetAchievements() {
  SetTopAchievement();
  SetCenterAchievement();
  SetBottomAchievement();
}

void GameMenuHandler::SetTopAchievement() {
  SetSlot(mAchievementsTop, StoredFlag::IsTrue(StaticClass::CanSetAchievementTop()), StaticClass::CurrentAchievementTop(), "top");
}

void GameMenuHandler::SetCenterAchievement() {
  SetSlot(mAchievementsCenter, StoredFlag::IsTrue(StaticClass::CanSetAchievementCenter()), StaticClass::CurrentAchievementCenter(),
          "centre");
}

void GameMenuHandler::SetBottomAchievement() {
  SetSlot(mAchievementsBottom, StoredFlag::IsTrue(StaticClass::CanSetAchievementBottom()), StaticClass::CurrentAchievementBottom(),
          "bottom");
}

void GameMenuHandler::SetSlot(const std::vector<GameAchivementsInfo*>& cards, bool draw, int storedIndex,
                              const char* slotName) {
  if (cards.empty()) return;
  // The range is tested before the element is read, and a null entry counts as invalid, so the
  // stored path below can use the card without another check.
  const bool storedValid = storedIndex >= 0 && storedIndex < static_cast<int>(cards.size()) && cards[static_cast<std::size_t>(storedIndex)];
  if (!draw && !storedValid) {
    // A damaged index would show nothing; the slot gets a fresh card instead.
    engine::Debug::LogError(std::string("GameMenuHandler: stored ") + slotName + " card " + std::to_string(storedIndex) +
                            " is not in the list; drawing a new one");
    draw = true;
  }
  if (draw) {
    // The card shown until now may be any in the list, so all are hidden before one is picked.
    for (GameAchivementsInfo* card : cards) {
      if (card) card->gameObject().SetActive(false);
    }
    GameAchivementsInfo* picked = cards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cards.size())))];
    // A null pick leaves the slot empty with its draw flag and index unchanged, so the next call
    // draws again.
    if (!picked) return;
    picked->gameObject().SetActive(true);
    picked->SetAchievementsTarget(picked->mAchievementType, picked->mAchievementOrder);
    return;
  }
  GameAchivementsInfo* card = cards[static_cast<std::size_t>(storedIndex)];
  card->gameObject().SetActive(true);
  card->ShowAchievementsData(card->mAchievementType);
}

void GameMenuHandler::SetUpgradeBarFill() {
  const int cost = StaticClass::NextLockedTrainCost();
  float fill = 1.0f;
  // A cost of 0 means no train is for sale; the bar then stays full and the division is skipped.
  if (cost != 0) {
    if (mNextLockedTrainCoinsText) mNextLockedTrainCoinsText->SetText(" / " + std::to_string(cost));
    // Both sides are cast because integer division would drop the fraction: 150 gold towards 600
    // gives 0.25, not 0.
    fill = static_cast<float>(StaticClass::GetTotalGold()) / static_cast<float>(cost);
    // The delay lets the new fill be set below before PlayBarEffect reads it.
    Invoke("PlayBarEffect", 0.25f, [this] { PlayBarEffect(); });
  } else if (mNextLockedTrainCoinsText) {
    mNextLockedTrainCoinsText->SetText("");
  }
  if (mUpgradeFillBar) mUpgradeFillBar->SetFillAmount(fill);
  SetUpgradeAnimation(fill >= 1.0f);
}

void GameMenuHandler::SetUpgradeAnimation(bool on) {
  if (!mUpgradeBtn) return;
  auto* pulse = mUpgradeBtn->GetComponent<PunchTweenAnimation>();
  // Off first, so that a pulse already running restarts from the reset scale.
  if (pulse) pulse->SetEnabled(false);
  mUpgradeBtn->transform().SetLocalScale(engine::Vector3::one());
  if (pulse && on) pulse->SetEnabled(true);
}

void GameMenuHandler::PlayBarEffect() {
  if (!mBarFillEffect) return;
  const float fill = mUpgradeFillBar ? mUpgradeFillBar->fillAmount() : 0.0f;
  mEffectPos = mBarFillEffect->transform().localPosition();
  // Only x follows the fill, so y and z keep their placing; a half-full bar puts the sparkle at
  // 0.5 * 507.9 = 253.95.
  mEffectPos.x = fill * kBarEffectLength;
  mBarFillEffect->transform().SetLocalPosition(mEffectPos);
  mBarFillEffect->SetActive(true);
  Invoke("StopBarEffect", 0.5f, [this] { StopBarEffect(); });
}

void GameMenuHandler::StopBarEffect() {
  if (mBarFillEffect) mBarFillEffect->SetActive(false);
}
