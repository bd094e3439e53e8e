/*
 * Runs the garage, where two arrows browse the trains and the button groups follow the shown
 * train's lock state. Lock flags and remaining videos are stored per train index in the settings,
 * while the shown train's index is shared static state that the handlers read when they run. Gold,
 * videos, a share or, for the second train, a wait by the clock can unlock a train here; each sets
 * the lock flag and then refreshes the buttons. Start must write missing flags before it picks the
 * free-ride train, and must pick that train before the first refresh.
 */
#include "menu/garage/UpgradeManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "menu/MenuServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

using engine::Settings;

// The same pattern writes and parses the stored times, so a change to it can make times already
// stored unreadable.
constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

// The lists used here may differ in length; an index outside one gives fallback instead of reading
// past its end.
template <typename T>
T At(const std::vector<T>& list, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : fallback;
}

// The key is a prefix plus the position in the train list, so reordering that list would hand
// stored unlocks to other trains.
std::string LockKey(int index) { return std::string(StaticClass::LockStatus) + std::to_string(index); }
std::string VideoKey(int index) { return std::string(StaticClass::VideoCountStatus) + std::to_string(index); }
// Only the value 1 counts as unlocked; a missing flag reads as locked.
bool IsUnlocked(int index) { return Settings::GetInt(LockKey(index), 0) == 1; }

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// The text holds whole seconds in the device's local time zone.
std::string UpgradeManager::FormatLocalTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream out;
  out << std::put_time(&local, kTimeFormat);
  return out.str();
}

// Fails on text that does not fit the pattern, on anything but white space after the time, and
// when mktime returns -1. In each of these cases time is left as it was.
bool UpgradeManager::ParseLocalTime(const std::string& text, std::chrono::system_clock::time_point& time) {
  std::tm local{};
  std::istringstream in(text);
  in >> std::get_time(&local, kTimeFormat);
  if (in.fail()) return false;
  in >> std::ws;
  if (!in.eof()) return false;
  // The stored text says nothing of daylight saving; let the library decide for that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return false;
  time = std::chrono::system_clock::from_time_t(seconds);
  return true;
}

void UpgradeManager::Awake() {
  Instance = this;
  Show(soundManager, StoredFlag::IsTrue(Settings::GetString(std::string(StaticClass::SoundStatus), "")));
  freeRideConnection_ =
      BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::FreeRide, [this] { Upgrade_FreeRideSuccess(); });
  // The router hands unlock videos to the run's train list; that list is never loaded with the
  // garage, so while the garage is up its own count takes them.
  unlockConnection_ = BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::Unlock, [this] { VideoUnlockSuccess(); });
}

void UpgradeManager::OnDestroy() {
  // Keeps the latest time seen, so that the next visit can notice a clock set back in between.
  StoreLastSeen();
  if (Instance == this) Instance = nullptr;
}

void UpgradeManager::Start() {
  StaticClass::usedFreeRide = false;
  ShowGold();
  UpgradePage_Anim();
  Show(loadingPage, false);
  Show(shopPage, false);
  for (int i = 0; i < static_cast<int>(allTrains.size()); ++i) {
    Show(allTrains[static_cast<std::size_t>(i)], false);
    // A train without a flag gets 0, which means locked; flags from earlier visits are kept.
    if (!Settings::HasKey(LockKey(i))) Settings::SetInt(LockKey(i), 0);
  }
  // The first train is given to every player, so there is one to select from the start.
  if (Settings::GetInt(LockKey(0), 0) == 0) Settings::SetInt(LockKey(0), 1);
  Show(At<engine::GameObject*>(allTrains, 0, nullptr), true);
  // Must be read before the selection returns to the first train; a free ride later uses it to
  // restore the player's own train.
  trainOnArrival_ = StaticClass::currentSelectedTrain;
  StaticClass::currentSelectedTrain = 0;
  ShowSlot(kSelectSlot);
  for (int i = 0; i < static_cast<int>(allTrainsVideoCounts.size()); ++i) {
    // The starting count is written once per train; a count already lowered by watched videos is
    // not reset.
    if (!Settings::HasKey(VideoKey(i))) Settings::SetInt(VideoKey(i), allTrainsVideoCounts[static_cast<std::size_t>(i)]);
  }
  Show(freeRide_Btn, false);
  // CheckLockStatus compares the shown train with this pick to decide on the free-ride button, so
  // the pick comes first.
  SelectingRandomLockedTrain();
  CheckLockStatus();
  Show(freeRideSuccessPopup, false);
  ReadSecondTrainWait();
  // FixedUpdate runs the countdown only while this is false, so a train unlocked on an earlier
  // visit needs no more waiting.
  secondTrainUnlocked = Settings::GetInt(LockKey(kSecondTrain), 0) != 0;
  menu_services::ReportPage("upgrade_page");
}

// Restores the start of the wait and the latest time seen, then compares them with the clock. On
// the first visit the present time is stored as the start.
void UpgradeManager::ReadSecondTrainWait() {
  const std::string key(StaticClass::Train2Timer);
  const auto now = engine::Device::Now();
  if (!Settings::HasKey(key)) Settings::SetString(key, FormatLocalTime(now));
  if (!ParseLocalTime(Settings::GetString(key, ""), savedTime)) {
    // A damaged value would otherwise hold the second train back for ever: the wait starts anew.
    engine::Debug::LogError("Unreadable " + key + " \"" + Settings::GetString(key, "") + "\"; the wait starts now");
    savedTime = now;
    Settings::SetString(key, FormatLocalTime(savedTime));
  }
  // Without a later time seen, the wait's start is the latest time known to have passed.
  if (!ParseLocalTime(Settings::GetString(StaticClass::Train2TimerSeen, ""), lastSeen_) || lastSeen_ < savedTime) {
    lastSeen_ = savedTime;
  }
  KeepWaitAcrossClockSetBack(now);
}

// Keeps the time already waited when the clock goes back, by moving the start back by the same
// amount. With a start at 10:00, a last time seen of 15:00 and a clock now at 12:00, the start
// moves to 07:00, so five hours still count as waited.
void UpgradeManager::KeepWaitAcrossClockSetBack(std::chrono::system_clock::time_point now) {
  if (now < lastSeen_) {
    savedTime -= lastSeen_ - now;
    Settings::SetString(StaticClass::Train2Timer, FormatLocalTime(savedTime));
    lastSeen_ = now;
    // The lowered time has to be stored along with the moved start; otherwise the next visit would
    // load the old, later time and move the start again.
    StoreLastSeen();
    return;
  }
  // While the clock runs forward only memory is updated; the settings get the value on pause and
  // on destruction.
  lastSeen_ = now;
}

void UpgradeManager::StoreLastSeen() const {
  // Writes nothing once the second train is unlocked, nor while the time still has its default
  // value, which means none has been read.
  if (!secondTrainUnlocked && lastSeen_ != std::chrono::system_clock::time_point{}) Settings::SetString(StaticClass::Train2TimerSeen, FormatLocalTime(lastSeen_));
}

void UpgradeManager::OnApplicationPause(bool paused) {
  // An app in the background can be ended without OnDestroy being called, so the time is stored
  // here as well.
  if (paused) StoreLastSeen();
}

void UpgradeManager::FixedUpdate() {
  if (!secondTrainUnlocked) UpdateSecondTrainCountdown();
}

void UpgradeManager::UpdateSecondTrainCountdown() {
  const auto now = engine::Device::Now();
  KeepWaitAcrossClockSetBack(now);
  timedifference = now - savedTime;
  // Whole seconds toward zero; the wait never shows more than its full length.
  const long long total = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(timedifference).count());
  const long long hours = total / 3600;
  if (hours >= kSecondTrainWaitHours) {
    secondTrainUnlocked = true;
    UnlockingATrain(kSecondTrain);
    return;
  }
  const long long minutes = (total / 60) % 60;
  const long long seconds = total % 60;
  char text[48];
  // Each field counts down from its top value, which is why the hours lose one. After 1:10:20 of a
  // wait of, say, 5 hours this shows 03:49:39, one second under the true remainder, so the last
  // second of the wait shows 00:00:00.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", kSecondTrainWaitHours - 1 - hours, 59 - minutes, 59 - seconds);
  SetText(textTimer, text);
}

// Slides the buttons into place from outside. The direction and delay depend on the position in
// the list, so reordering it changes how each button enters.
void UpgradeManager::UpgradePage_Anim() {
  constexpr float kTime = 0.5f;
  for (int slot = 0; slot < static_cast<int>(upgradePageAllBtns.size()); ++slot) {
    engine::GameObject* button = upgradePageAllBtns[static_cast<std::size_t>(slot)];
    if (!button) continue;
    engine::Tween::From from{.time = kTime, .ease = engine::EaseType::easeInOutBack};
    if (slot <= 4) {
      // Slots 0 and 3 come from the left, slots 1, 2 and 4 from the right; 3 and 4 start 0.15
      // seconds later.
      const bool fromLeft = slot == 0 || slot == 3;
      from.from = {fromLeft ? -500.0f : 2000.0f, 0.0f, 0.0f};
      from.axes = engine::Axes::x;
      from.delay = slot >= 3 ? 0.15f : 0.0f;
    } else {
      from.from = {0.0f, -150.0f, 0.0f};
      from.axes = engine::Axes::y;
      // These slots follow one another at steps of 0.05 seconds: slot 5 waits 0.25 and slot 6
      // waits 0.3.
      from.delay = 0.05f * static_cast<float>(slot);
    }
    engine::Tween::MoveFrom(button, from);
  }
}

// Picks one locked train at random and keeps its model's name; only that train offers the free
// ride. When none is locked the name stays cleared and the offer stays hidden.
void UpgradeManager::SelectingRandomLockedTrain() {
  LockedTrainIndex.clear();
  for (int i = 0; i < static_cast<int>(allTrains.size()); ++i) {
    engine::GameObject* model = allTrains[static_cast<std::size_t>(i)];
    if (model && Settings::GetInt(LockKey(i), 0) == 0) LockedTrainIndex.push_back(model);
  }
  randomLockedTrainIndexName.clear();
  if (LockedTrainIndex.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(LockedTrainIndex.size()));
  randomLockedTrainIndexName = LockedTrainIndex[static_cast<std::size_t>(pick)]->name();
}

// Hides all the groups before showing one, so a slot outside the list leaves none visible.
void UpgradeManager::ShowSlot(int slot) {
  for (engine::GameObject* group : SelectAndBuyBtns) Show(group, false);
  Show(At<engine::GameObject*>(SelectAndBuyBtns, slot, nullptr), true);
}

// Rebuilds the buttons from the shown train's stored flag, so it has to run after the selection or
// that flag has changed.
void UpgradeManager::CheckLockStatus() {
  const int s = StaticClass::currentSelectedTrain;
  const bool locked = !IsUnlocked(s);
  if (!locked) {
    ShowSlot(kSelectSlot);
  } else {
    if (s == kSecondTrain) {
      ShowSlot(kTimedSlot);
      // Comes after ShowSlot, which hides every group; in the other order the share group would
      // vanish again.
      Show(At<engine::GameObject*>(SelectAndBuyBtns, kShareSlot, nullptr), true);
    } else if (s == kThirdTrain) {
      ShowSlot(kLevelSlot);
      CheckFreeTrainBarFilling();
    } else {
      ShowSlot(kBuySlot);
    }
    AssignCostAndVideoCount();
  }
  // A free ride is only worth a video while the train is still locked.
  const engine::GameObject* model = At<engine::GameObject*>(allTrains, s, nullptr);
  Show(freeRide_Btn, locked && model && !randomLockedTrainIndexName.empty() && model->name() == randomLockedTrainIndexName);
}

void UpgradeManager::AssignCostAndVideoCount() {
  const int s = StaticClass::currentSelectedTrain;
  SetText(currentTrainCost_Text, std::to_string(At<std::int32_t>(allTrainsCosts, s, 0)));
  SetText(currentTrainVideoCount_Text, std::to_string(Settings::GetInt(VideoKey(s), 0)));
}

void UpgradeManager::CheckFreeTrainBarFilling() {
  const int level = StaticClass::freeTrainUnlockLevel;
  SetText(freeTrainUnlockLevelText, std::to_string(level));
  // Each unlocked level fills an equal share: with an unlock level of 10 and 4 levels unlocked the
  // bar stands at 0.1 × 4 = 0.4. An unlock level of zero or less is not divided by and gives a
  // share of 1.
  fillAmount = level > 0 ? 1.0f / static_cast<float>(level) : 1.0f;
  if (freeTrainBar) freeTrainBar->SetFillAmount(fillAmount * static_cast<float>(StaticClass::LevelsUnlocked()));
}

void UpgradeManager::SetArrowsInteractable(bool interactable) {
  for (engine::Button* arrow : leftAndRight_Btns) {
    if (arrow) arrow->SetInteractable(interactable);
  }
}

void UpgradeManager::RightArrow_Click() {
  const int s = StaticClass::currentSelectedTrain;
  const int n = static_cast<int>(allTrains.size());
  // On the last train, or with an empty list, there is nothing to move to, and the press is only
  // reported.
  if (s >= n - 1) {
    menu_services::ReportPage("upgrade_page_rightarrow");
    return;
  }
  // The arrows stay off until the move ends, since another press would overwrite currentTrainNum,
  // which names the train to hide.
  SetArrowsInteractable(false);
  engine::GameObject* leaving = allTrains[static_cast<std::size_t>(s)];
  engine::GameObject* coming = allTrains[static_cast<std::size_t>(s + 1)];
  Show(coming, true);
  currentTrainNum = s;
  engine::Tween::MoveTo(leaving, {.to = {-6.0f, 0.0f, -15.0f},
                                  .axes = engine::Axes::xz,
                                  .time = 2.5f,
                                  .onComplete = [this] { TrainMoveAnimcomplete(); }});
  engine::Tween::MoveFrom(coming, {.from = {6.0f, 0.0f, 15.0f}, .axes = engine::Axes::xz, .time = 2.5f});
  // The selection changes at the press and not at the end of the move, so the buttons already
  // match the train coming in.
  StaticClass::currentSelectedTrain = s + 1;
  CheckLockStatus();
}

// Mirrors the right arrow with the directions swapped; the press is reported whether or not a
// train moves.
void UpgradeManager::LeftArrow_Click() {
  const int s = StaticClass::currentSelectedTrain;
  if (s > 0 && s < static_cast<int>(allTrains.size())) {
    SetArrowsInteractable(false);
    engine::GameObject* leaving = allTrains[static_cast<std::size_t>(s)];
    engine::GameObject* coming = allTrains[static_cast<std::size_t>(s - 1)];
    Show(coming, true);
    currentTrainNum = s;
    engine::Tween::MoveTo(leaving, {.to = {6.0f, 0.0f, 15.0f},
                                    .axes = engine::Axes::xz,
                                    .time = 2.5f,
                                    .onComplete = [this] { TrainMoveAnimcomplete(); }});
    engine::Tween::MoveFrom(coming, {.from = {-6.0f, 0.0f, -15.0f}, .axes = engine::Axes::xz, .time = 2.5f});
    StaticClass::currentSelectedTrain = s - 1;
    CheckLockStatus();
  }
  menu_services::ReportPage("upgrade_page_leftarrow");
}

// Called when the leaving train's move ends. It hides that train and puts all models back at the
// origin, so the next move starts from there, and only then frees the arrows.
void UpgradeManager::TrainMoveAnimcomplete() {
  Show(At<engine::GameObject*>(allTrains, currentTrainNum, nullptr), false);
  for (engine::GameObject* model : allTrains) {
    if (model) model->transform().SetPosition({0.0f, 0.0f, 0.0f});
  }
  SetArrowsInteractable(true);
}

void UpgradeManager::ShowGold() { SetText(totalGoldText, std::to_string(StaticClass::GetTotalGold())); }

void UpgradeManager::Upgrade_Buy_Click() {
  const int s = StaticClass::currentSelectedTrain;
  // Only a locked train on offer may take gold, so a repeated press never pays twice.
  if (s >= 0 && s < static_cast<int>(allTrains.size()) && !IsUnlocked(s)) {
    const int cost = At<std::int32_t>(allTrainsCosts, s, 0);
    if (StaticClass::GetTotalGold() >= cost) {
      StaticClass::DeductGold(cost);
      UnlockingATrain(s);
      // The unlock refreshes the button groups but not the gold label, so the lowered total is
      // drawn here.
      ShowGold();
    } else if (PluginManager::Instance) {
      PluginManager::Instance->ShowToast("Not Having Enough Gold To Unlock");
    }
  }
  menu_services::ReportPage("upgrade_page_buy");
}

// Shared by purchase, wait and share. Marking the second train here also stops its countdown when
// it was not the wait that unlocked it.
void UpgradeManager::UnlockingATrain(int trainNum) {
  Settings::SetInt(LockKey(trainNum), 1);
  if (trainNum == kSecondTrain) secondTrainUnlocked = true;
  CheckLockStatus();
}

// Only asks for the video; the count goes down in VideoUnlockSuccess, which Awake registered for
// this reward.
void UpgradeManager::UpgradeWatchVideo_Unlock_Click() { menu_services::ShowRewardedVideo(RewardType_Korvane::Unlock); }

void UpgradeManager::VideoUnlockSuccess() {
  const int s = StaticClass::currentSelectedTrain;
  if (IsUnlocked(s)) return;
  // With 3 videos left the first one stores 2, and the third reaches 0 and unlocks the train.
  const int left = Settings::GetInt(VideoKey(s), 0) - 1;
  Settings::SetInt(VideoKey(s), left);
  SetText(currentTrainVideoCount_Text, std::to_string(left));
  // At or below zero: a train whose count started at zero still unlocks.
  if (left <= 0) {
    Settings::SetInt(LockKey(s), 1);
    CheckLockStatus();
  }
}

void UpgradeManager::Upgrade_Select_Click() {
  // A free ride does not pass through here: it loads the game scene by its own route, as its train
  // is still locked.
  if (!IsUnlocked(StaticClass::currentSelectedTrain)) return;
  StaticClass::sceneNameToLoad = StaticClass::GamePlayScene;
  Show(loadingPage, true);
  menu_services::ReportPage("upgrade_page_select");
}

void UpgradeManager::Upgrade_Home_Click() {
  // Browsing does not carry over to the menu; whichever train was shown, the first one is selected
  // again.
  StaticClass::currentSelectedTrain = 0;
  StaticClass::sceneNameToLoad = StaticClass::MenuScene;
  Show(loadingPage, true);
  menu_services::ReportPage("upgrade_page_home");
}

void UpgradeManager::Upgrade_TotalGoldBtn_Click() {
  for (engine::GameObject* button : upgradePageAllBtns) Show(button, false);
  Show(shopPage, true);
  menu_services::ReportPage("upgrade_page_packs");
}

// Brings back the buttons that opening the shop or a free ride has hidden.
void UpgradeManager::OnAllUpgradePageButtons() {
  for (engine::GameObject* button : upgradePageAllBtns) Show(button, true);
}

void UpgradeManager::Upgrade_ShopCloseBtn_Click() { Show(shopPage, false); }

void UpgradeManager::Upgrade_FreeGoldBtn_Click() {
  menu_services::ShowRewardedVideo(RewardType_Korvane::Coins);
  menu_services::ReportPage("upgrade_page_watchvideo");
}

void UpgradeManager::Upgrade_MoreGames_Click() {
  if (PluginManager::Instance) PluginManager::Instance->MoreGames();
  menu_services::ReportPage("upgrade_page_mg");
}

void UpgradeManager::Upgrade_FreeRideBtn_Click() {
  menu_services::ShowRewardedVideo(RewardType_Korvane::FreeRide);
  menu_services::ReportPage("upgrade_page_freeride");
}

// Starts the ride with the shown train still selected and writes no lock flag, so the train stays
// locked. If the train the player arrived with is not owned, the first one is put down for
// afterwards.
void UpgradeManager::Upgrade_FreeRideSuccess() {
  StaticClass::usedFreeRide = true;
  // After the ride the player drives the train they came with again.
  StaticClass::trainBeforeFreeRide = StaticClass::OwnsTrain(trainOnArrival_) ? trainOnArrival_ : 0;
  for (engine::GameObject* button : upgradePageAllBtns) Show(button, false);
  Show(freeRide_Btn, false);
  Show(freeRideSuccessPopup, true);
  // Leaves the success popup on screen for four seconds before the loading page appears.
  Invoke("LoadGameSceneWithDelay", 4.0f, [this] { LoadGameSceneWithDelay(); });
}

void UpgradeManager::LoadGameSceneWithDelay() {
  StaticClass::sceneNameToLoad = StaticClass::GamePlayScene;
  Show(loadingPage, true);
}

void UpgradeManager::SharetoUnlock() {
  // The train is fixed at the press: browsing during the delay must not unlock another one.
  shareTrain_ = StaticClass::currentSelectedTrain;
  // The unlock runs from this timer, 0.75 seconds after the press, and does not wait for a result
  // from the share call.
  Invoke("ShareUnlockDelay", 0.75f, [this] { ShareUnlockDelay(); });
  if (PluginManager::Instance) PluginManager::Instance->NativeShare(NativeShare::FACEBOOK);
  menu_services::ReportPage("upgrade_page_sharetounlock");
}

void UpgradeManager::ShareUnlockDelay() {
  // A value of -1 means that no share is pending, so a further call after the unlock does nothing.
  if (shareTrain_ < 0) return;
  UnlockingATrain(shareTrain_);
  shareTrain_ = -1;
}
