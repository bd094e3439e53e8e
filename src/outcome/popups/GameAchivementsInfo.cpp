/*
 * Carries an achievement card from draw to payout, with its whole state kept in StaticClass so
 * that a card can be shown again from stored values. SetAchievementsTarget stores a reward, slot
 * index and target and closes the slot's draw flag; ShowAchievementsData reads them back and
 * CheckAchievement picks the face. CollectSuccess pays, resets the kind's counters, reopens the
 * draw flag and asks GameMenuHandler for the next card, which leads back into
 * SetAchievementsTarget. Values must therefore be stored before the menu is called.
 */
#include "outcome/popups/GameAchivementsInfo.h"

#include <string>

#include "outcome/popups/GameMenuHandler.h"
#include "outcome/popups/PopupServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "run/GamePlayManager.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

void SetText(engine::Text* text, int value) {
  if (text) text->SetText(std::to_string(value));
}

// Writes the value that StoredReward reads back. A new kind needs a case in both switches, or its
// reward is not stored and reads as 0.
void SetStoredReward(AchievementType type, int reward) {
  switch (type) {
    case AchievementType::WatchVideo: StaticClass::SetRewardAchievementVideo(reward); break;
    case AchievementType::WithoutCrash: StaticClass::SetRewardAchievementWithoutCrash(reward); break;
    case AchievementType::Passengers: StaticClass::SetRewardAchievementPassenger(reward); break;
    case AchievementType::KingPassengers: StaticClass::SetRewardAchievementKingPassenger(reward); break;
    case AchievementType::CollectCoins: StaticClass::SetRewardAchievementCollectCoins(reward); break;
    case AchievementType::Levels: StaticClass::SetRewardAchievementLevels(reward); break;
  }
}

bool CompletedWithoutCrash() { return StoredFlag::IsTrue(StaticClass::CompletedLevelWithoutCrash()); }

}  // namespace

int GameAchivementsInfo::StoredReward(AchievementType type) {
  switch (type) {
    case AchievementType::WatchVideo: return StaticClass::RewardAchievementVideo();
    case AchievementType::WithoutCrash: return StaticClass::RewardAchievementWithoutCrash();
    case AchievementType::Passengers: return StaticClass::RewardAchievementPassenger();
    case AchievementType::KingPassengers: return StaticClass::RewardAchievementKingPassenger();
    case AchievementType::CollectCoins: return StaticClass::RewardAchievementCollectCoins();
    case AchievementType::Levels: return StaticClass::RewardAchievementLevels();
  }
  return 0;
}

// Kinds without a counter give 0 here and in Target. CheckAchievement handles them separately,
// since comparing 0 >= 0 would make them look done.
int GameAchivementsInfo::Progress(AchievementType type) {
  switch (type) {
    case AchievementType::Passengers: return StaticClass::TotalPassengersCollected();
    case AchievementType::KingPassengers: return StaticClass::TotalKingPassengersCollected();
    case AchievementType::CollectCoins: return StaticClass::CoinsCollectedForTarget();
    case AchievementType::Levels: return StaticClass::LevelsUnlocked();
    case AchievementType::WatchVideo:
    case AchievementType::WithoutCrash: break;
  }
  return 0;
}

int GameAchivementsInfo::Target(AchievementType type) {
  switch (type) {
    case AchievementType::Passengers: return StaticClass::TargetPassenger();
    case AchievementType::KingPassengers: return StaticClass::TargetKingPassenger();
    case AchievementType::CollectCoins: return StaticClass::TargetCoins();
    case AchievementType::Levels: return StaticClass::TargetLevels();
    case AchievementType::WatchVideo:
    case AchievementType::WithoutCrash: break;
  }
  return 0;
}

// The type chooses what is stored, the order only which slot's draw flag is closed, so the two
// must belong to the same slot. A Passengers card passed with Bottom would store a centre index
// but close the bottom slot.
void GameAchivementsInfo::SetAchievementsTarget(AchievementType type, AchievementOrder order) {
  // With nothing to draw from, the reward becomes 0 instead of keeping the amount of an earlier
  // card.
  if (Rewards.empty()) {
    engine::Debug::LogError("GameAchivementsInfo: no rewards to draw from");
    SetStoredReward(type, 0);
  } else {
    // The upper bound must be exclusive: with the three default amounts the valid indices are 0 to
    // 2.
    SetStoredReward(type, Rewards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Rewards.size())))]);
  }

  switch (type) {
    case AchievementType::WatchVideo:
      // The index stored in each case is the card's position in its GameMenuHandler list; SetSlot
      // uses it to find the card again, so reordering a list means changing these numbers too.
      StaticClass::SetCurrentAchievementTop(0);
      break;
    case AchievementType::WithoutCrash:
      StaticClass::SetCurrentAchievementCenter(0);
      // The clean level must be one finished after the card was drawn.
      if (CompletedWithoutCrash()) StaticClass::SetCompletedLevelWithoutCrash(StoredFlag::kFalse);
      break;
    case AchievementType::Passengers:
      StaticClass::SetCurrentAchievementCenter(1);
      // The target grows by one basic amount per collection: the first card asks for the basic
      // amount, and after two collections the factor is 1 + 2, three times the basic amount.
      StaticClass::SetTargetPassenger(StaticClass::targetPassengerBasic *
                                      (1 + StaticClass::PassengersAchievementCollectTimes()));
      StaticClass::SetCanCountPassengers(StoredFlag::kTrue);
      break;
    case AchievementType::KingPassengers:
      StaticClass::SetCurrentAchievementBottom(0);
      StaticClass::SetTargetKingPassenger(StaticClass::targetKingPassengerBasic *
                                          (1 + StaticClass::KingPassengersAchievementCollectTimes()));
      StaticClass::SetCanCountKingPassengers(StoredFlag::kTrue);
      break;
    case AchievementType::CollectCoins:
      StaticClass::SetCurrentAchievementBottom(1);
      StaticClass::SetTargetCoins(StaticClass::targetCoinsBasic * (1 + StaticClass::CoinsAchievementCollectTimes()));
      StaticClass::SetCanCountCoins(StoredFlag::kTrue);
      break;
    case AchievementType::Levels:
      // Levels has no counting flag to switch on, because its progress is simply the number of
      // levels unlocked.
      StaticClass::SetCurrentAchievementBottom(2);
      StaticClass::SetTargetLevels(StaticClass::targetLevelsBasic * (1 + StaticClass::LevelsAchievementCollectTimes()));
      break;
  }

  // With the flag closed, the next SetSlot call shows this stored card instead of drawing another
  // and replacing its reward and target.
  switch (order) {
    case AchievementOrder::Bottom: StaticClass::SetCanSetAchievementBottom(StoredFlag::kFalse); break;
    case AchievementOrder::Center: StaticClass::SetCanSetAchievementCenter(StoredFlag::kFalse); break;
    case AchievementOrder::Top: StaticClass::SetCanSetAchievementTop(StoredFlag::kFalse); break;
  }
  // Comes last because it reads back the reward and target stored above.
  ShowAchievementsData(type);
}

void GameAchivementsInfo::ShowAchievementsData(AchievementType type) {
  const int reward = StoredReward(type);
  switch (type) {
    case AchievementType::WatchVideo:
      SetText(mRewardTextCollectSet, reward);
      break;
    case AchievementType::WithoutCrash:
      SetText(mRewardTextCollectSet, reward);
      SetText(mRewardTextLockedSet, reward);
      break;
    case AchievementType::Passengers:
    case AchievementType::KingPassengers:
    case AchievementType::CollectCoins:
    case AchievementType::Levels: {
      const int target = Target(type);
      SetText(mTargetText, target);
      // Progress is not capped, so a card with 23 counted towards 20 reads "23 / 20".
      if (mDescriptionText) mDescriptionText->SetText(std::to_string(Progress(type)) + " / " + std::to_string(target));
      SetText(mRewardTextCollectSet, reward);
      SetText(mRewardTextLockedSet, reward);
      break;
    }
  }
  // The face is chosen by mAchievementType, not by the type passed in, so callers must pass the
  // card's own type or texts and face will disagree.
  CheckAchievement();
}

void GameAchivementsInfo::CheckAchievement() {
  // Both faces go off first, since an earlier call may have left the other one showing.
  if (mLockedSet) mLockedSet->SetActive(false);
  if (mCollectSet) mCollectSet->SetActive(false);
  bool collectable = false;
  switch (mAchievementType) {
    case AchievementType::WatchVideo: collectable = true; break;
    case AchievementType::WithoutCrash: collectable = CompletedWithoutCrash(); break;
    case AchievementType::Passengers:
    case AchievementType::KingPassengers:
    case AchievementType::CollectCoins:
    case AchievementType::Levels: collectable = Progress(mAchievementType) >= Target(mAchievementType); break;
  }
  engine::GameObject* face = collectable ? mCollectSet : mLockedSet;
  if (face) face->SetActive(true);
}

void GameAchivementsInfo::CollectClick() {
  if (mAchievementType == AchievementType::WatchVideo) {
    // The coin start position is saved now because this path returns without reaching
    // ShowCoinAddingEffect.
    if (mCollectSet) StaticClass::mCoinEffectStartPos = mCollectSet->transform().position();
    popup_services::ShowRewardedVideo(RewardType_Korvane::MenuWatchVideo);
    popup_services::ReportPage("menu_page_watchvideo");
    return;
  }
  CollectSuccess();
}

// Each case resets its counters and opens the slot's draw flag before calling the menu, because
// that call draws the next card at once from these values.
void GameAchivementsInfo::CollectSuccess() {
  // Paid before the redraw: the same kind may be drawn again, and its new reward would replace the
  // one earned here.
  StaticClass::AddGold(StoredReward(mAchievementType), true);
  GameMenuHandler* menu = GameMenuHandler::Instance;
  bool bottom = false;
  switch (mAchievementType) {
    case AchievementType::WatchVideo:
      StaticClass::SetCanSetAchievementTop(StoredFlag::kTrue);
      if (menu) menu->SetTopAchievement();
      break;
    case AchievementType::WithoutCrash:
      StaticClass::SetCanSetAchievementCenter(StoredFlag::kTrue);
      // Cleared so that the level already paid for cannot make the next WithoutCrash card
      // collectable.
      StaticClass::SetCompletedLevelWithoutCrash(StoredFlag::kFalse);
      if (menu) menu->SetCenterAchievement();
      break;
    case AchievementType::Passengers:
      // Counting must stop before the redraw, not after it: if Passengers is drawn again,
      // SetAchievementsTarget switches counting back on.
      StaticClass::SetCanCountPassengers(StoredFlag::kFalse);
      StaticClass::SetTotalPassengersCollected(0);
      // Raised before the redraw so that a new Passengers card already gets the larger target.
      StaticClass::SetPassengersAchievementCollectTimes(StaticClass::PassengersAchievementCollectTimes() + 1);
      StaticClass::SetCanSetAchievementCenter(StoredFlag::kTrue);
      if (menu) menu->SetCenterAchievement();
      break;
    case AchievementType::KingPassengers:
      StaticClass::SetCanCountKingPassengers(StoredFlag::kFalse);
      StaticClass::SetTotalKingPassengersCollected(0);
      StaticClass::SetKingPassengersAchievementCollectTimes(StaticClass::KingPassengersAchievementCollectTimes() + 1);
      bottom = true;
      break;
    case AchievementType::CollectCoins:
      StaticClass::SetCanCountCoins(StoredFlag::kFalse);
      StaticClass::SetCoinsCollectedForTarget(0);
      StaticClass::SetCoinsAchievementCollectTimes(StaticClass::CoinsAchievementCollectTimes() + 1);
      bottom = true;
      break;
    case AchievementType::Levels:
      // Unlocked levels are not reset as the other counters are; only the growing target moves the
      // next Levels card further away.
      StaticClass::SetLevelsAchievementCollectTimes(StaticClass::LevelsAchievementCollectTimes() + 1);
      bottom = true;
      break;
  }
  // The three bottom kinds share this step, which runs after their own resets.
  if (bottom) {
    StaticClass::SetCanSetAchievementBottom(StoredFlag::kTrue);
    if (menu) menu->SetBottomAchievement();
  }
  ShowCoinAddingEffect();
  // Refreshed after the payout so that the bar includes the gold just added.
  if (menu) menu->SetUpgradeBarFill();
}

void GameAchivementsInfo::ShowCoinAddingEffect() {
  // The start position is written before the effect is started, so the effect can begin at this
  // card.
  if (mCollectSet) StaticClass::mCoinEffectStartPos = mCollectSet->transform().position();
  if (GamePlayManager* run = GamePlayManager::Instance) run->StartMenuCoinEffect();
}
