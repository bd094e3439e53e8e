/*
 * Keeps the game's progress in the engine's settings store and works out gold, train ownership and
 * the sound switch from it. Getters and setters go straight to the store under a fixed key, so a
 * value written by one scene is what the next one reads, with no copy here to refresh. The gold,
 * train and sound methods build on those reads: they fetch the current value, decide, write back,
 * and only then tell listeners or the audio system. Selection, free ride and price tables live in
 * static fields instead, which ResetProcessFields returns to their starting values without
 * touching the store.
 */
#include "state/StaticClass.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "state/StoredFlag.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

// The stored keys of the properties below that only this class reads and writes.
namespace key {
// These texts are the names under which players' values already lie in the store. Changing one,
// even the case of its first letter, leaves the old value behind, and the getter answers its
// default as if nothing had been saved.
constexpr std::string_view currentPassengerTarget = "currentPassengerTarget";
constexpr std::string_view LevelUpRewardOwed = "LevelUpRewardOwed";
constexpr std::string_view RewardAchievementVideo = "RewardAchievementVideo";
constexpr std::string_view RewardAchievementWithoutCrash = "RewardAchievementWithoutCrash";
constexpr std::string_view RewardAchievementPassenger = "RewardAchievementPassenger";
constexpr std::string_view RewardAchievementKingPassenger = "RewardAchievementKingPassenger";
constexpr std::string_view RewardAchievementCollectCoins = "RewardAchievementCollectCoins";
constexpr std::string_view RewardAchievementLevels = "RewardAchievementLevels";
constexpr std::string_view CurrentAchievementTop = "CurrentAchievementTop";
constexpr std::string_view CurrentAchievementCenter = "CurrentAchievementCenter";
constexpr std::string_view CurrentAchievementBottom = "CurrentAchievementBottom";
constexpr std::string_view PassengersAchievementCollectTimes = "PassengersAchievementCollectTimes";
constexpr std::string_view KingPassengersAchievementCollectTimes = "KingPassengersAchievementCollectTimes";
constexpr std::string_view LevelsAchievementCollectTimes = "LevelsAchievementCollectTimes";
constexpr std::string_view CoinsAchievementCollectTimes = "CoinsAchievementCollectTimes";
constexpr std::string_view TargetPassenger = "TargetPassenger";
constexpr std::string_view TargetKingPassenger = "TargetKingPassenger";
constexpr std::string_view TargetCoins = "TargetCoins";
constexpr std::string_view TargetLevels = "TargetLevels";
constexpr std::string_view CoinsCollectedForTarget = "CoinsCollectedForTarget";
constexpr std::string_view KeysCollected = "KeysCollected";
constexpr std::string_view TotalPassengersCollected = "TotalPassengersCollected";
constexpr std::string_view TotalKingPassengersCollected = "TotalKingPassengersCollected";
// Flag keys hold text, not numbers: their properties go through GetString and SetString, so they
// must not be moved to the integer accessors used for the counters above.
constexpr std::string_view CanSetAchievementTop = "CanSetAchievementTop";
constexpr std::string_view CanSetAchievementCenter = "CanSetAchievementCenter";
constexpr std::string_view CanSetAchievementBottom = "CanSetAchievementBottom";
constexpr std::string_view VibrationStatus = "VibrationStatus";
constexpr std::string_view TrainsWatchedVideosCount = "TrainsWatchedVideosCount";
constexpr std::string_view CanCountPassengers = "CanCountPassengers";
constexpr std::string_view CanCountKingPassengers = "CanCountKingPassengers";
constexpr std::string_view CanCountCoins = "CanCountCoins";
constexpr std::string_view CompletedLevelWithoutCrash = "CompletedLevelWithoutCrash";
}  // namespace key

// Stored properties.
int StaticClass::LevelsUnlocked() { return engine::Settings::GetInt(Levels, 1); }
// Integer setters store what they are given without a range check, so limits such as a lowest
// level are up to the caller. The getter's default of 1 applies only while the key is absent, not
// when 0 was stored.
void StaticClass::SetLevelsUnlocked(int value) { engine::Settings::SetInt(Levels, value); }
// The default is the field firstTarget, read on each call, rather than a constant. While nothing
// is stored, changing firstTarget changes this answer too; it starts at 2.
int StaticClass::CurrentPassengerTarget() { return engine::Settings::GetInt(key::currentPassengerTarget, firstTarget); }
void StaticClass::SetCurrentPassengerTarget(int value) { engine::Settings::SetInt(key::currentPassengerTarget, value); }
int StaticClass::UserExperienceLevel() { return engine::Settings::GetInt(ExperienceLevel, 1); }
void StaticClass::SetUserExperienceLevel(int value) { engine::Settings::SetInt(ExperienceLevel, value); }
int StaticClass::LevelUpRewardOwed() { return engine::Settings::GetInt(key::LevelUpRewardOwed, 0); }
void StaticClass::SetLevelUpRewardOwed(int value) { engine::Settings::SetInt(key::LevelUpRewardOwed, value); }
int StaticClass::RewardAchievementVideo() { return engine::Settings::GetInt(key::RewardAchievementVideo, 0); }
void StaticClass::SetRewardAchievementVideo(int value) { engine::Settings::SetInt(key::RewardAchievementVideo, value); }
int StaticClass::RewardAchievementWithoutCrash() { return engine::Settings::GetInt(key::RewardAchievementWithoutCrash, 0); }
void StaticClass::SetRewardAchievementWithoutCrash(int value) { engine::Settings::SetInt(key::RewardAchievementWithoutCrash, value); }
int StaticClass::RewardAchievementPassenger() { return engine::Settings::GetInt(key::RewardAchievementPassenger, 0); }
void StaticClass::SetRewardAchievementPassenger(int value) { engine::Settings::SetInt(key::RewardAchievementPassenger, value); }
int StaticClass::RewardAchievementKingPassenger() { return engine::Settings::GetInt(key::RewardAchievementKingPassenger, 0); }
void StaticClass::SetRewardAchievementKingPassenger(int value) { engine::Settings::SetInt(key::RewardAchievementKingPassenger, value); }
int StaticClass::RewardAchievementCollectCoins() { return engine::Settings::GetInt(key::RewardAchievementCollectCoins, 0); }
void StaticClass::SetRewardAchievementCollectCoins(int value) { engine::Settings::SetInt(key::RewardAchievementCollectCoins, value); }
int StaticClass::RewardAchievementLevels() { return engine::Settings::GetInt(key::RewardAchievementLevels, 0); }
void StaticClass::SetRewardAchievementLevels(int value) { engine::Settings::SetInt(key::RewardAchievementLevels, value); }
int StaticClass::CurrentAchievementTop() { return engine::Settings::GetInt(key::CurrentAchievementTop, 0); }
void StaticClass::SetCurrentAchievementTop(int value) { engine::Settings::SetInt(key::CurrentAchievementTop, value); }
int StaticClass::CurrentAchievementCenter() { return engine::Settings::GetInt(key::CurrentAchievementCenter, 0); }
void StaticClass::SetCurrentAchievementCenter(int value) { engine::Settings::SetInt(key::CurrentAchievementCenter, value); }
int StaticClass::CurrentAchievementBottom() { return engine::Settings::GetInt(key::CurrentAchievementBottom, 0); }
void StaticClass::SetCurrentAchievementBottom(int value) { engine::Settings::SetInt(key::CurrentAchievementBottom, value); }
int StaticClass::PassengersAchievementCollectTimes() { return engine::Settings::GetInt(key::PassengersAchievementCollectTimes, 0); }
void StaticClass::SetPassengersAchievementCollectTimes(int value) { engine::Settings::SetInt(key::PassengersAchievementCollectTimes, value); }
int StaticClass::KingPassengersAchievementCollectTimes() { return engine::Settings::GetInt(key::KingPassengersAchievementCollectTimes, 0); }
void StaticClass::SetKingPassengersAchievementCollectTimes(int value) { engine::Settings::SetInt(key::KingPassengersAchievementCollectTimes, value); }
int StaticClass::LevelsAchievementCollectTimes() { return engine::Settings::GetInt(key::LevelsAchievementCollectTimes, 0); }
void StaticClass::SetLevelsAchievementCollectTimes(int value) { engine::Settings::SetInt(key::LevelsAchievementCollectTimes, value); }
int StaticClass::CoinsAchievementCollectTimes() { return engine::Settings::GetInt(key::CoinsAchievementCollectTimes, 0); }
void StaticClass::SetCoinsAchievementCollectTimes(int value) { engine::Settings::SetInt(key::CoinsAchievementCollectTimes, value); }
int StaticClass::TargetPassenger() { return engine::Settings::GetInt(key::TargetPassenger, 0); }
void StaticClass::SetTargetPassenger(int value) { engine::Settings::SetInt(key::TargetPassenger, value); }
int StaticClass::TargetKingPassenger() { return engine::Settings::GetInt(key::TargetKingPassenger, 0); }
void StaticClass::SetTargetKingPassenger(int value) { engine::Settings::SetInt(key::TargetKingPassenger, value); }
int StaticClass::TargetCoins() { return engine::Settings::GetInt(key::TargetCoins, 0); }
void StaticClass::SetTargetCoins(int value) { engine::Settings::SetInt(key::TargetCoins, value); }
int StaticClass::TargetLevels() { return engine::Settings::GetInt(key::TargetLevels, 0); }
void StaticClass::SetTargetLevels(int value) { engine::Settings::SetInt(key::TargetLevels, value); }
int StaticClass::CoinsCollectedForTarget() { return engine::Settings::GetInt(key::CoinsCollectedForTarget, 0); }
void StaticClass::SetCoinsCollectedForTarget(int value) { engine::Settings::SetInt(key::CoinsCollectedForTarget, value); }
int StaticClass::KeysCollected() { return engine::Settings::GetInt(key::KeysCollected, 0); }
void StaticClass::SetKeysCollected(int value) { engine::Settings::SetInt(key::KeysCollected, value); }
int StaticClass::TotalPassengersCollected() { return engine::Settings::GetInt(key::TotalPassengersCollected, 0); }
void StaticClass::SetTotalPassengersCollected(int value) { engine::Settings::SetInt(key::TotalPassengersCollected, value); }
int StaticClass::TotalKingPassengersCollected() { return engine::Settings::GetInt(key::TotalKingPassengersCollected, 0); }
void StaticClass::SetTotalKingPassengersCollected(int value) { engine::Settings::SetInt(key::TotalKingPassengersCollected, value); }
// The stored key is HelpCompleted, which differs from the property's name; both accessors have to
// keep using it to reach the same value.
std::string StaticClass::TutorialCompleted() { return engine::Settings::GetString(HelpCompleted, StoredFlag::kFalse); }
void StaticClass::SetTutorialCompleted(std::string_view value) { engine::Settings::SetString(HelpCompleted, value); }
// The three CanSet flags start as "true", unlike the CanCount flags further down, which start as
// "false". Swapping a default changes the behaviour of every install that has not stored the key
// yet.
std::string StaticClass::CanSetAchievementTop() { return engine::Settings::GetString(key::CanSetAchievementTop, StoredFlag::kTrue); }
void StaticClass::SetCanSetAchievementTop(std::string_view value) { engine::Settings::SetString(key::CanSetAchievementTop, value); }
std::string StaticClass::CanSetAchievementCenter() { return engine::Settings::GetString(key::CanSetAchievementCenter, StoredFlag::kTrue); }
void StaticClass::SetCanSetAchievementCenter(std::string_view value) { engine::Settings::SetString(key::CanSetAchievementCenter, value); }
std::string StaticClass::CanSetAchievementBottom() { return engine::Settings::GetString(key::CanSetAchievementBottom, StoredFlag::kTrue); }
void StaticClass::SetCanSetAchievementBottom(std::string_view value) { engine::Settings::SetString(key::CanSetAchievementBottom, value); }
std::string StaticClass::VibrationStatus() { return engine::Settings::GetString(key::VibrationStatus, StoredFlag::kTrue); }
// Text setters do not check the value either. Pass StoredFlag::kTrue or kFalse (or
// StoredFlag::Text), because a spelling such as "True" would afterwards answer no to both IsTrue
// and IsFalse.
void StaticClass::SetVibrationStatus(std::string_view value) { engine::Settings::SetString(key::VibrationStatus, value); }
// The default has one zero for each of the twelve regular trains and does not follow TotalTrains
// if that field changes. Parsing it with the sized ConvertStringToIntArray guarantees an element
// for each index asked for, even when the stored text is shorter.
std::string StaticClass::TrainsWatchedVideosCount() { return engine::Settings::GetString(key::TrainsWatchedVideosCount, "0_0_0_0_0_0_0_0_0_0_0_0"); }
void StaticClass::SetTrainsWatchedVideosCount(std::string_view value) { engine::Settings::SetString(key::TrainsWatchedVideosCount, value); }
std::string StaticClass::CanCountPassengers() { return engine::Settings::GetString(key::CanCountPassengers, StoredFlag::kFalse); }
void StaticClass::SetCanCountPassengers(std::string_view value) { engine::Settings::SetString(key::CanCountPassengers, value); }
std::string StaticClass::CanCountKingPassengers() { return engine::Settings::GetString(key::CanCountKingPassengers, StoredFlag::kFalse); }
void StaticClass::SetCanCountKingPassengers(std::string_view value) { engine::Settings::SetString(key::CanCountKingPassengers, value); }
std::string StaticClass::CanCountCoins() { return engine::Settings::GetString(key::CanCountCoins, StoredFlag::kFalse); }
void StaticClass::SetCanCountCoins(std::string_view value) { engine::Settings::SetString(key::CanCountCoins, value); }
std::string StaticClass::CompletedLevelWithoutCrash() { return engine::Settings::GetString(key::CompletedLevelWithoutCrash, StoredFlag::kFalse); }
void StaticClass::SetCompletedLevelWithoutCrash(std::string_view value) { engine::Settings::SetString(key::CompletedLevelWithoutCrash, value); }

// Gold.
int StaticClass::GetTotalGold() { return engine::Settings::GetInt(TotalGold, kDefaultGold); }

// The new total is stored before the toast and the signal, so a subscriber that calls GetTotalGold
// sees the gold already added. An amount of 0 or less ends here with no toast and no signal.
void StaticClass::AddGold(int gold, bool showToast) {
  if (gold <= 0) return;
  // A total at the top of the range stays there instead of wrapping to a debt.
  const std::int64_t total = std::min<std::int64_t>(std::int64_t{GetTotalGold()} + gold,
                                                    std::numeric_limits<int>::max());
  // The sum is made in 64 bits because adding two ints could overflow before the limit is applied.
  // With 2147483600 stored and 100 added, the sum 2147483700 is cut to 2147483647, which fits the
  // cast back to int.
  engine::Settings::SetInt(TotalGold, static_cast<int>(total));
  // The toast names the amount asked for, not the amount credited, so the two differ when the
  // total was cut at the limit.
  if (showToast && toastHook) toastHook(std::to_string(gold) + " Gold Added Successfully");
  if (!UpdatingText.empty()) UpdatingText();
}

// Gives no result, so a caller that hands something over in return must compare the price with
// GetTotalGold first. With 100 stored, deducting 100 leaves 0, while deducting 101 changes nothing
// and raises no signal.
void StaticClass::DeductGold(int gold) {
  // Without this check a negative amount would pass the comparison below and increase the total.
  // An amount of 0 does go through: it stores the same total again and raises UpdatingText.
  if (gold < 0) return;
  const int total = GetTotalGold();
  if (total < gold) return;
  engine::Settings::SetInt(TotalGold, total - gold);
  UpdatingText();
}

// Reads the lock state from the store on each call, so the answer follows a purchase at once. With
// the starting tables and nothing stored it is 500; once trains 0 and 1 are unlocked, train 2 is
// passed over for its video entry and train 3 gives 5000.
int StaticClass::NextLockedTrainCost() {
  // TotalTrains can be changed at run time while the tables hold twelve entries. Taking the
  // smaller of the two keeps the index inside both arrays, which have the same length.
  const int count = std::min(TotalTrains, static_cast<int>(TrainsCosts.size()));
  for (int i = 0; i < count; ++i) {
    if (TrainsVideos[static_cast<std::size_t>(i)] != 0) continue;
    // An absent key reads as 0, so a train that was never stored counts as locked.
    if (engine::Settings::GetInt(std::string(LockStatus) + std::to_string(i), 0) == 0) {
      return TrainsCosts[static_cast<std::size_t>(i)];
    }
  }
  // Here 0 means that nothing is left to buy, so callers must not treat it as the price of a free
  // train.
  return 0;
}

void StaticClass::ApplySoundStatus() {
  // Only the exact text "false" pauses the sounds; any other stored text lets them play.
  if (StoredFlag::IsFalse(engine::Settings::GetString(SoundStatus, ""))) {
    engine::AudioSource::PauseAll();
  } else {
    engine::AudioSource::ResumeAll();
  }
}

// Asks whether the text is exactly "true", while ApplySoundStatus asks whether it is exactly
// "false". The two questions are opposites only for those two texts, so one cannot simply be
// replaced by the other.
bool StaticClass::SoundOn() { return StoredFlag::IsTrue(engine::Settings::GetString(SoundStatus, "")); }

void StaticClass::ToggleSoundStatus() {
  // The write has to come before ApplySoundStatus, which reads the switch back from the store. In
  // the other order the sounds would follow the old setting until the next scene applied it.
  engine::Settings::SetString(SoundStatus, StoredFlag::Text(!SoundOn()));
  ApplySoundStatus();
}

// Regular trains depend on the store and premium ones on their index alone. With TotalTrains at
// 12, trains 12, 13 and 14 are owned without any read and 15 is not; train 3 is owned when
// "LockStatus3" holds 1.
bool StaticClass::OwnsTrain(int train) {
  if (train >= TotalTrains) return train < TotalTrains + kPremiumTrains;
  // The range test comes first, so a negative index is refused before a key is built from it.
  return train >= 0 && engine::Settings::GetInt(std::string(LockStatus) + std::to_string(train), 0) == 1;
}

void StaticClass::EndFreeRide() {
  usedFreeRide = false;
  // A selection the player owns stays, which covers a ridden train unlocked in the meantime.
  // Otherwise the earlier train returns, but only if it is owned itself; failing that, train 0 is
  // chosen without an ownership check. Riding locked train 4 after driving 13 ends on 13.
  if (!OwnsTrain(currentSelectedTrain)) currentSelectedTrain = OwnsTrain(trainBeforeFreeRide) ? trainBeforeFreeRide : 0;
}

// Integer arrays as text.
std::string StaticClass::ConvertIntArrayToString(std::span<const int> mIntArray) {
  std::string text;
  for (std::size_t i = 0; i < mIntArray.size(); ++i) {
    text += std::to_string(mIntArray[i]);
    // The separator goes between elements and not after the last, because the parser would read a
    // trailing one as an extra element of 0. The elements 3, 0 and 12 give "3_0_12".
    if (i + 1 < mIntArray.size()) text += '_';
  }
  return text;
}

std::vector<int> StaticClass::ConvertStringToIntArray(std::string_view text) {
  std::vector<int> values;
  // Keeps an empty array empty over a round trip; the loop below would otherwise turn the empty
  // text into a single 0.
  if (text.empty()) return values;
  for (;;) {
    const std::size_t cut = text.find('_');
    const std::string_view piece = text.substr(0, cut);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece has to be a number. std::from_chars stops at the first character it cannot
    // use, so "5x" parses as 5 with text left over and is set to 0 here. An empty piece, a leading
    // space or plus sign, and a number too large for int also give 0; a minus sign is accepted.
    if (error != std::errc{} || end != piece.data() + piece.size()) value = 0;
    values.push_back(value);
    // Must come before the prefix is removed: npos + 1 wraps to 0, so nothing would be cut off and
    // the last piece would be read again without end.
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return values;
}

std::vector<int> StaticClass::ConvertStringToIntArray(std::string_view text, std::size_t size) {
  std::vector<int> values = ConvertStringToIntArray(text);
  // Elements that are present keep their positions. "4_1" with size 3 becomes 4, 1, 0, and "4_1_7"
  // with size 2 loses the 7.
  values.resize(size, 0);
  return values;
}

// Process-wide fields.
engine::GameObject* StaticClass::CoinEffectTargetObject() {
  // The id is a static field and can outlive the engine it came from, so the lookup first needs a
  // running engine and then a valid id. Look the object up again at each use instead of keeping
  // the pointer, which would dangle once the object is destroyed.
  engine::Engine* current = engine::Engine::TryCurrent();
  if (!current || !mCoinEffectTarget.valid()) return nullptr;
  return current->FindObject(mCoinEffectTarget);
}

// The values repeat the initialisers in the class, so a new or changed field has to be updated in
// both places. Stored settings stay as they are; a test that needs an empty store must clear it
// separately.
void StaticClass::ResetProcessFields() {
  toastHook = nullptr;
  sceneNameToLoad.clear();
  GamePlayScene = "GamePlayScene";
  MenuScene = "MenuScene";
  currentSelectedTrain = 0;
  TotalTrains = 12;
  freeTrainUnlockLevel = 25;
  LevelFailCount = 0;
  currentLevelCompleted = 0;
  currentLevelPlayedCount = 0;
  adShowPlacementCount = 0;
  firstTarget = 2;
  usedFreeRide = false;
  trainBeforeFreeRide = 0;
  inTutorial1 = false;
  inTutorial2 = false;
  usedRevive = false;
  canSpawnPaths = false;
  reviveClicked = false;
  canCreateSpecialPassenger = false;
  canCreateKey = false;
  inBonusLevel = false;
  targetPassengerBasic = 10;
  targetKingPassengerBasic = 5;
  targetCoinsBasic = 350;
  targetLevelsBasic = 15;
  BonusLevel = 10;
  mCoinEffectStartPos = {};
  mCoinEffectTarget = {};
  // Clearing the subscribers keeps a later gold change from calling into objects left over from an
  // earlier test.
  UpdatingText.Clear();
  TrainsCosts = {500, 1000, 2500, 5000, 7500, 10000, 12500, 15000, 17500, 20000, 22500, 25000};
  TrainsVideos = {0, 0, 2, 0, 0, 3, 0, 0, 0, 5, 0, 0};
}
