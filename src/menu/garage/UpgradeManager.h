#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The train garage: one train model on the stage at a time, browsed with two arrows, with the
/// controls that fit the shown train's lock state (select, gold and videos, the timed wait or
/// share of the second train, the level progress of the third), and a free ride of one locked
/// train picked at random per visit. One per garage scene, reachable through Instance.
class UpgradeManager : public engine::Component {
 public:
  /// The garage of the loaded scene; set when it is made, null when none is loaded.
  static inline UpgradeManager* Instance = nullptr;

  /// Slots of SelectAndBuyBtns.
  static constexpr int kSelectSlot = 0;
  static constexpr int kBuySlot = 1;
  static constexpr int kTimedSlot = 2;
  static constexpr int kShareSlot = 3;
  static constexpr int kLevelSlot = 4;
  /// The second train unlocks this long after the first garage visit, or by a share.
  static constexpr int kSecondTrainWaitHours = 48;
  /// Train indices with their own unlock.
  static constexpr int kSecondTrain = 1;
  static constexpr int kThirdTrain = 2;

  /// One model per train, in train-index order; the length is the number of trains offered.
  std::vector<engine::GameObject*> allTrains;
  /// The five action groups under the shown train: 0 select, 1 gold and videos, 2 and 3 the
  /// second train's wait and share, 4 the third train's level progress.
  std::vector<engine::GameObject*> SelectAndBuyBtns;
  /// Time left before the second train unlocks by itself, "hh:mm:ss".
  engine::Text* textTimer = nullptr;
  /// Progress towards the level that unlocks the third train, 0..1.
  engine::Image* freeTrainBar = nullptr;
  engine::Text* freeTrainUnlockLevelText = nullptr;
  /// Videos still to watch for the shown train.
  engine::Text* currentTrainVideoCount_Text = nullptr;
  engine::Text* currentTrainCost_Text = nullptr;
  /// Gold cost per train index.
  std::vector<std::int32_t> allTrainsCosts;
  /// Videos to watch per train index before any was watched.
  std::vector<std::int32_t> allTrainsVideoCounts;
  /// 0 left, 1 right; neither takes presses while a train slides.
  std::vector<engine::Button*> leftAndRight_Btns;
  /// The gold page over the garage; may be null (then the gold button only hides the page).
  engine::GameObject* shopPage = nullptr;
  engine::GameObject* loadingPage = nullptr;
  engine::GameObject* freeRide_Btn = nullptr;
  engine::GameObject* freeRideSuccessPopup = nullptr;
  /// Every button of the page, in fly-in order.
  std::vector<engine::GameObject*> upgradePageAllBtns;
  /// The train sliding out; hidden when the slide ends.
  std::int32_t currentTrainNum = 0;
  engine::Text* totalGoldText = nullptr;
  /// Active only while sound is on.
  engine::GameObject* soundManager = nullptr;
  /// True once the second train is unlocked; the countdown stops.
  bool secondTrainUnlocked = false;
  /// When the second train's wait began (the stored "Train2Timer", local time). A device clock
  /// set back moves it back by as much, so that the wait already done is kept.
  std::chrono::system_clock::time_point savedTime{};
  /// Now minus savedTime, refreshed every physics step while the wait runs.
  std::chrono::system_clock::duration timedifference{};
  /// Fill of the level bar per level reached: 1 / the unlock level.
  float fillAmount = 0.0f;
  /// The models of the locked trains, gathered when the free-ride train is picked.
  std::vector<engine::GameObject*> LockedTrainIndex;
  /// Object name of the model picked for this visit's free ride; empty when none.
  std::string randomLockedTrainIndexName;

  void RightArrow_Click();
  void LeftArrow_Click();
  void Upgrade_Buy_Click();
  void UpgradeWatchVideo_Unlock_Click();
  void Upgrade_Select_Click();
  void Upgrade_Home_Click();
  void Upgrade_TotalGoldBtn_Click();
  void Upgrade_ShopCloseBtn_Click();
  void Upgrade_FreeGoldBtn_Click();
  void Upgrade_MoreGames_Click();
  void Upgrade_FreeRideBtn_Click();
  /// Shares the game, then unlocks the train shown at the press.
  void SharetoUnlock();

  /// A free-ride video was watched to its end: the run starts 4 s later with the shown train;
  /// the selection the garage found on arrival comes back when that run is over.
  void Upgrade_FreeRideSuccess();
  /// One unlock video watched for the shown train.
  void VideoUnlockSuccess();
  /// Brings every page button back (the gold page calls it when it closes).
  void OnAllUpgradePageButtons();
  /// Shows the controls that fit the shown train's lock state, its cost and videos, and the
  /// free-ride button when the shown train is this visit's free ride.
  void CheckLockStatus();

  void UpgradePage_Anim();
  void SelectingRandomLockedTrain();
  void AssignCostAndVideoCount();
  void CheckFreeTrainBarFilling();
  /// End of a slide: the train that left is hidden, every model back at the stage centre.
  void TrainMoveAnimcomplete();
  void UnlockingATrain(int trainNum);
  void LoadGameSceneWithDelay();
  void ShareUnlockDelay();

  /// The local date-time as "Train2Timer" keeps it ("2026-12-23 10:00:00").
  static std::string FormatLocalTime(std::chrono::system_clock::time_point time);
  /// Reads a text written by FormatLocalTime; false when it is not one.
  static bool ParseLocalTime(const std::string& text, std::chrono::system_clock::time_point& time);

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void SetArrowsInteractable(bool interactable);
  void ShowSlot(int slot);
  void ShowGold();
  void ReadSecondTrainWait();
  void UpdateSecondTrainCountdown();
  /// Keeps the wait done when the device clock reads earlier than it did at lastSeen_.
  void KeepWaitAcrossClockSetBack(std::chrono::system_clock::time_point now);
  /// Stores lastSeen_, so that a clock set back while the garage is closed is noticed too.
  void StoreLastSeen() const;

  /// The latest device time this garage has seen while the wait ran.
  std::chrono::system_clock::time_point lastSeen_{};

  /// The train a share press unlocks once its delay is over.
  int shareTrain_ = -1;
  /// The selection the garage found when it opened, before it showed train 0.
  int trainOnArrival_ = 0;
  engine::ScopedConnection freeRideConnection_;
  engine::ScopedConnection unlockConnection_;
};
