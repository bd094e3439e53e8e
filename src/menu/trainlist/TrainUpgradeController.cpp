/*
 * Runs the train list around two values: mTrainSelected, the tile being looked at, and
 * StaticClass::currentSelectedTrain, the train in use. Clicking a regular tile changes only the
 * first; the Available buttons change the second. Unlock flags and video counts live in storage,
 * and the tiles and buttons are redrawn from them after a change. Gold unlocks finish within the
 * click, while video unlocks finish later, when the reward signal calls UnlockVideoSuccess.
 */
#include "menu/trainlist/TrainUpgradeController.h"

#include "outcome/PopupsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GamePlayManager.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"

namespace {

// Gives null for an index outside the list, so a premium train index or a short list finds no tile
// instead of reading past the end.
template <typename T>
T* At(const std::vector<T*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Each train has its own settings entry, the prefix followed by its index. A train with no entry
// yet reads as 0, which means locked.
std::string LockKey(int index) { return std::string(StaticClass::LockStatus) + std::to_string(index); }

bool IsUnlocked(int index) { return engine::Settings::GetInt(LockKey(index), 0) == 1; }

void Paint(engine::Image* tile, const std::string& sprite, engine::Color color) {
  if (!tile) return;
  tile->SetSprite(sprite);
  tile->SetColor(color);
}

void Report(const char* page) {
  if (PluginManager::Instance) PluginManager::Instance->SetReachedPage(page);
}

// The counts of all trains are kept in one string, so changing one means parsing the list, editing
// it and writing it back whole.
std::vector<int> WatchedCounts() {
  return StaticClass::ConvertStringToIntArray(StaticClass::TrainsWatchedVideosCount(),
                                              StaticClass::TrainsVideos.size());
}

// Gives 0 outside the table. As a price, 0 would pass the gold test, so RegularUnlockClick checks
// the index before it asks.
int TableEntry(const std::array<int, 12>& table, int index) {
  return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

bool TrainUpgradeController::IsVideoTrain(int index) { return index == 2 || index == 5 || index == 9; }

void TrainUpgradeController::Awake() {
  Instance = this;
  // The callback captures this panel, so the connection is held in a member that ends with it.
  unlockConnection_ = BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::Unlock, [this] { UnlockVideoSuccess(); });
}

void TrainUpgradeController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TrainUpgradeController::OnEnable() {
  RegularTabClick();
  SetLockIconsAndSprites();
}

void TrainUpgradeController::RegularTabClick() {
  Show(mRegularSet, true);
  Show(mPremiumSet, false);
  PaintTabs(false);
  // The tile whose buttons show is the one Select acts on, whichever tab chose before.
  mTrainSelected = StaticClass::currentSelectedTrain < StaticClass::TotalTrains ? StaticClass::currentSelectedTrain : 0;
  RegularCheckStatus(mTrainSelected);
  SetRegularGlowEffect(mTrainSelected);
  Report("upgrade_page_regulartab");
}

void TrainUpgradeController::PaintTabs(bool premiumOpen) {
  if (mRegularTab) mRegularTab->SetColor(premiumOpen ? mTabClosedColor : mTabOpenColor);
  if (mPremiumTab) mPremiumTab->SetColor(premiumOpen ? mTabOpenColor : mTabClosedColor);
}

// Repaints the regular tiles from the stored flags. The loop runs over the lock icons, so that
// list needs an entry, even a null one, for each tile to be painted. While a premium train is in
// use, no index here matches it and no regular tile looks selected.
void TrainUpgradeController::SetLockIconsAndSprites() {
  for (int i = 0; i < static_cast<int>(mRegularLockIcons.size()); ++i) {
    engine::GameObject* lock = mRegularLockIcons[static_cast<std::size_t>(i)];
    engine::Image* tile = At(mRegularPacks, i);
    if (IsUnlocked(i)) {
      // The lock is hidden by shrinking it to zero size; the object itself stays active.
      if (lock) lock->transform().SetLocalScale(engine::Vector3::zero());
      if (i == StaticClass::currentSelectedTrain) {
        Paint(tile, mRegularSelectedSprite, mRegularSelectedColor);
      } else {
        Paint(tile, mRegularUnLockedSprite, mRegularUnLockedColor);
      }
    } else {
      if (lock) lock->transform().SetLocalScale(engine::Vector3::one());
      Paint(tile, mRegularLockedSprite, mRegularLockedColor);
    }
  }
}

// Hides all four buttons, then shows the one that fits. The unlocked test comes first, so a video
// train that has been earned offers selection and no longer asks for videos.
void TrainUpgradeController::RegularCheckStatus(int mIndex) {
  Show(mButtonUnlock, false);
  Show(mButtonAvailable, false);
  Show(mButtonSelected, false);
  Show(mButtonVideoUnlock, false);
  if (IsUnlocked(mIndex)) {
    Show(mIndex == StaticClass::currentSelectedTrain ? mButtonSelected : mButtonAvailable, true);
  } else if (IsVideoTrain(mIndex)) {
    Show(mButtonVideoUnlock, true);
    SetVideoData(mIndex);
  } else {
    Show(mButtonUnlock, true);
    SetCostData(mIndex);
  }
}

void TrainUpgradeController::SetVideoData(int mIndex) {
  const std::vector<int> counts = WatchedCounts();
  if (mTextVideoCount && mIndex >= 0 && mIndex < static_cast<int>(counts.size())) {
    mTextVideoCount->SetText(std::to_string(counts[static_cast<std::size_t>(mIndex)]));
  }
  if (mTextTotalVideoCount) mTextTotalVideoCount->SetText("/" + std::to_string(TableEntry(StaticClass::TrainsVideos, mIndex)));
}

void TrainUpgradeController::SetCostData(int mIndex) {
  if (mTextTrainCost) mTextTrainCost->SetText("/" + std::to_string(TableEntry(StaticClass::TrainsCosts, mIndex)));
}

void TrainUpgradeController::SetRegularGlowEffect(int mIndex) {
  for (engine::GameObject* glow : mRegularPacksGlow) Show(glow, false);
  Show(At(mRegularPacksGlow, mIndex), true);
}

void TrainUpgradeController::RegularTrainClick(int mIndex) {
  // Only moves the choice; the train in use stays the same until RegularAvailableClick.
  mTrainSelected = mIndex;
  RegularCheckStatus(mIndex);
  SetRegularGlowEffect(mIndex);
}

void TrainUpgradeController::Unlocked(int index) {
  // Stored before the redraws below, because both read the flag back. The train is not put in use:
  // its tile now shows the Available button.
  engine::Settings::SetInt(LockKey(index), 1);
  SetLockIconsAndSprites();
  RegularCheckStatus(index);
  if (GamePlayManager::Instance) GamePlayManager::Instance->PlayTrainUnlockSound();
  if (engine::Image* tile = At(mRegularPacks, index)) {
    engine::Tween::PunchScale(&tile->gameObject(), {.amount = {1.005f, 1.005f, 0.0f}, .time = 2.0f});
  }
}

void TrainUpgradeController::RegularUnlockClick() {
  // Only a tile that offers the gold unlock may spend gold: a premium or video train has none.
  if (mTrainSelected < 0 || mTrainSelected >= StaticClass::TotalTrains || IsVideoTrain(mTrainSelected) ||
      IsUnlocked(mTrainSelected)) {
    return;
  }
  const int cost = TableEntry(StaticClass::TrainsCosts, mTrainSelected);
  // Having exactly the cost is enough: 500 gold buys a 500 gold train and leaves 0.
  if (StaticClass::GetTotalGold() >= cost) {
    StaticClass::DeductGold(cost);
    Unlocked(mTrainSelected);
    Report("upgrade_page_unlock");
  } else if (PluginManager::Instance) {
    PluginManager::Instance->ShowToast("Not Having Enough Coins");
  }
}

void TrainUpgradeController::RegularVideoUnlockClick() {
  // Only requests the video; the count moves in UnlockVideoSuccess.
  if (PluginManager::Instance) PluginManager::Instance->ShowRewardedVideoAd(RewardType_Korvane::Unlock);
  Report("upgrade_page_videounlock");
}

void TrainUpgradeController::UnlockVideoSuccess() {
  std::vector<int> counts = WatchedCounts();
  if (mTrainSelected < 0 || mTrainSelected >= static_cast<int>(counts.size())) return;
  int& watched = counts[static_cast<std::size_t>(mTrainSelected)];
  watched += 1;
  const int now = watched;
  StaticClass::SetTrainsWatchedVideosCount(StaticClass::ConvertIntArrayToString(counts));
  SetVideoData(mTrainSelected);
  // A train that needs 3 videos and has 2 counted reaches 3 here and unlocks; with 1 counted it
  // reaches 2 and only the label changes.
  if (now >= TableEntry(StaticClass::TrainsVideos, mTrainSelected)) Unlocked(mTrainSelected);
}

void TrainUpgradeController::RegularAvailableClick() {
  Show(mButtonAvailable, false);
  Show(mButtonSelected, true);
  StaticClass::currentSelectedTrain = mTrainSelected;
  // Runs after the assignment above, so the tile used before loses its selected look and this one
  // gains it.
  SetLockIconsAndSprites();
}

void TrainUpgradeController::RegualarRewardVideoClick() {
  if (PluginManager::Instance) PluginManager::Instance->ShowRewardedVideoAd(RewardType_Korvane::Coins);
  Report("upgrade_page_watchvideo");
}

void TrainUpgradeController::PremiumTabClick() {
  Show(mRegularSet, false);
  Show(mPremiumSet, true);
  PaintTabs(true);
  PremiumCheckStatus();
  Report("upgrade_page_premiumtab");
}

// Premium trains have no lock test: each of the three slots is painted as unlocked, its lock icon
// is hidden, and it shows either the selected marker or the Available button.
void TrainUpgradeController::PremiumCheckStatus() {
  for (int i = 0; i < 3; ++i) {
    Show(At(mPremiumButtonAvailable, i), false);
    Show(At(mPremiumButtonSelected, i), false);
    Paint(At(mPremiumPacks, i), mPremiumUnLockedSprite, mPremiumUnLockedColor);
    const bool selected = StaticClass::currentSelectedTrain == StaticClass::TotalTrains + i;
    Show(selected ? At(mPremiumButtonSelected, i) : At(mPremiumButtonAvailable, i), true);
    Show(At(mPremiumLockIcons, i), false);
  }
}

void TrainUpgradeController::PremiumAvailableClick(int mIndex) {
  // Resets all slots first, so the slot chosen earlier offers its Available button again.
  for (engine::GameObject* marker : mPremiumButtonSelected) Show(marker, false);
  for (engine::GameObject* button : mPremiumButtonAvailable) Show(button, true);
  Show(At(mPremiumButtonAvailable, mIndex), false);
  Show(At(mPremiumButtonSelected, mIndex), true);
  // mIndex is a slot, not a train index: with twelve regular trains, slot 2 becomes train 14.
  StaticClass::currentSelectedTrain = StaticClass::TotalTrains + mIndex;
  mTrainSelected = StaticClass::currentSelectedTrain;
  // Repaints the regular tiles although their tab is closed, so the one used before no longer
  // looks selected.
  SetLockIconsAndSprites();
}

void TrainUpgradeController::CloseClick() {
  if (PopupsHandler::Instance) Show(PopupsHandler::Instance->menuPage, true);
  gameObject().SetActive(false);
  Report("upgrade_page_close");
}
