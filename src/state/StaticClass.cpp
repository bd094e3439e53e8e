#include "state/StaticClass.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

// Stored properties.
int StaticClass::LevelsUnlocked() { return engine::Settings::GetInt(Levels, 1); }
void StaticClass::SetLevelsUnlocked(int value) { engine::Settings::SetInt(Levels, value); }
int StaticClass::CurrentPassengerTarget() { return engine::Settings::GetInt("currentPassengerTarget", firstTarget); }
void StaticClass::SetCurrentPassengerTarget(int value) { engine::Settings::SetInt("currentPassengerTarget", value); }
int StaticClass::UserExperienceLevel() { return engine::Settings::GetInt(ExperienceLevel, 1); }
void StaticClass::SetUserExperienceLevel(int value) { engine::Settings::SetInt(ExperienceLevel, value); }
int StaticClass::LevelUpRewardOwed() { return engine::Settings::GetInt("LevelUpRewardOwed", 0); }
void StaticClass::SetLevelUpRewardOwed(int value) { engine::Settings::SetInt("LevelUpRewardOwed", value); }
int StaticClass::RewardAchievementVideo() { return engine::Settings::GetInt("RewardAchievementVideo", 0); }
void StaticClass::SetRewardAchievementVideo(int value) { engine::Settings::SetInt("RewardAchievementVideo", value); }
int StaticClass::RewardAchievementWithoutCrash() { return engine::Settings::GetInt("RewardAchievementWithoutCrash", 0); }
void StaticClass::SetRewardAchievementWithoutCrash(int value) { engine::Settings::SetInt("RewardAchievementWithoutCrash", value); }
int StaticClass::RewardAchievementPassenger() { return engine::Settings::GetInt("RewardAchievementPassenger", 0); }
void StaticClass::SetRewardAchievementPassenger(int value) { engine::Settings::SetInt("RewardAchievementPassenger", value); }
int StaticClass::RewardAchievementKingPassenger() { return engine::Settings::GetInt("RewardAchievementKingPassenger", 0); }
void StaticClass::SetRewardAchievementKingPassenger(int value) { engine::Settings::SetInt("RewardAchievementKingPassenger", value); }
int StaticClass::RewardAchievementCollectCoins() { return engine::Settings::GetInt("RewardAchievementCollectCoins", 0); }
void StaticClass::SetRewardAchievementCollectCoins(int value) { engine::Settings::SetInt("RewardAchievementCollectCoins", value); }
int StaticClass::RewardAchievementLevels() { return engine::Settings::GetInt("RewardAchievementLevels", 0); }
void StaticClass::SetRewardAchievementLevels(int value) { engine::Settings::SetInt("RewardAchievementLevels", value); }
int StaticClass::CurrentAchievementTop() { return engine::Settings::GetInt("CurrentAchievementTop", 0); }
void StaticClass::SetCurrentAchievementTop(int value) { engine::Settings::SetInt("CurrentAchievementTop", value); }
int StaticClass::CurrentAchievementCenter() { return engine::Settings::GetInt("CurrentAchievementCenter", 0); }
void StaticClass::SetCurrentAchievementCenter(int value) { engine::Settings::SetInt("CurrentAchievementCenter", value); }
int StaticClass::CurrentAchievementBottom() { return engine::Settings::GetInt("CurrentAchievementBottom", 0); }
void StaticClass::SetCurrentAchievementBottom(int value) { engine::Settings::SetInt("CurrentAchievementBottom", value); }
int StaticClass::PassengersAchievementCollectTimes() { return engine::Settings::GetInt("PassengersAchievementCollectTimes", 0); }
void StaticClass::SetPassengersAchievementCollectTimes(int value) { engine::Settings::SetInt("PassengersAchievementCollectTimes", value); }
int StaticClass::KingPassengersAchievementCollectTimes() { return engine::Settings::GetInt("KingPassengersAchievementCollectTimes", 0); }
void StaticClass::SetKingPassengersAchievementCollectTimes(int value) { engine::Settings::SetInt("KingPassengersAchievementCollectTimes", value); }
int StaticClass::LevelsAchievementCollectTimes() { return engine::Settings::GetInt("LevelsAchievementCollectTimes", 0); }
void StaticClass::SetLevelsAchievementCollectTimes(int value) { engine::Settings::SetInt("LevelsAchievementCollectTimes", value); }
int StaticClass::CoinsAchievementCollectTimes() { return engine::Settings::GetInt("CoinsAchievementCollectTimes", 0); }
void StaticClass::SetCoinsAchievementCollectTimes(int value) { engine::Settings::SetInt("CoinsAchievementCollectTimes", value); }
int StaticClass::TargetPassenger() { return engine::Settings::GetInt("TargetPassenger", 0); }
void StaticClass::SetTargetPassenger(int value) { engine::Settings::SetInt("TargetPassenger", value); }
int StaticClass::TargetKingPassenger() { return engine::Settings::GetInt("TargetKingPassenger", 0); }
void StaticClass::SetTargetKingPassenger(int value) { engine::Settings::SetInt("TargetKingPassenger", value); }
int StaticClass::TargetCoins() { return engine::Settings::GetInt("TargetCoins", 0); }
void StaticClass::SetTargetCoins(int value) { engine::Settings::SetInt("TargetCoins", value); }
int StaticClass::TargetLevels() { return engine::Settings::GetInt("TargetLevels", 0); }
void StaticClass::SetTargetLevels(int value) { engine::Settings::SetInt("TargetLevels", value); }
int StaticClass::CoinsCollectedForTarget() { return engine::Settings::GetInt("CoinsCollectedForTarget", 0); }
void StaticClass::SetCoinsCollectedForTarget(int value) { engine::Settings::SetInt("CoinsCollectedForTarget", value); }
int StaticClass::KeysCollected() { return engine::Settings::GetInt("KeysCollected", 0); }
void StaticClass::SetKeysCollected(int value) { engine::Settings::SetInt("KeysCollected", value); }
int StaticClass::TotalPassengersCollected() { return engine::Settings::GetInt("TotalPassengersCollected", 0); }
void StaticClass::SetTotalPassengersCollected(int value) { engine::Settings::SetInt("TotalPassengersCollected", value); }
int StaticClass::TotalKingPassengersCollected() { return engine::Settings::GetInt("TotalKingPassengersCollected", 0); }
void StaticClass::SetTotalKingPassengersCollected(int value) { engine::Settings::SetInt("TotalKingPassengersCollected", value); }
std::string StaticClass::TutorialCompleted() { return engine::Settings::GetString(HelpCompleted, "false"); }
void StaticClass::SetTutorialCompleted(std::string_view value) { engine::Settings::SetString(HelpCompleted, value); }
std::string StaticClass::CanSetAchievementTop() { return engine::Settings::GetString("CanSetAchievementTop", "true"); }
void StaticClass::SetCanSetAchievementTop(std::string_view value) { engine::Settings::SetString("CanSetAchievementTop", value); }
std::string StaticClass::CanSetAchievementCenter() { return engine::Settings::GetString("CanSetAchievementCenter", "true"); }
void StaticClass::SetCanSetAchievementCenter(std::string_view value) { engine::Settings::SetString("CanSetAchievementCenter", value); }
std::string StaticClass::CanSetAchievementBottom() { return engine::Settings::GetString("CanSetAchievementBottom", "true"); }
void StaticClass::SetCanSetAchievementBottom(std::string_view value) { engine::Settings::SetString("CanSetAchievementBottom", value); }
std::string StaticClass::VibrationStatus() { return engine::Settings::GetString("VibrationStatus", "true"); }
void StaticClass::SetVibrationStatus(std::string_view value) { engine::Settings::SetString("VibrationStatus", value); }
std::string StaticClass::TrainsWatchedVideosCount() { return engine::Settings::GetString("TrainsWatchedVideosCount", "0_0_0_0_0_0_0_0_0_0_0_0"); }
void StaticClass::SetTrainsWatchedVideosCount(std::string_view value) { engine::Settings::SetString("TrainsWatchedVideosCount", value); }
std::string StaticClass::CanCountPassengers() { return engine::Settings::GetString("CanCountPassengers", "false"); }
void StaticClass::SetCanCountPassengers(std::string_view value) { engine::Settings::SetString("CanCountPassengers", value); }
std::string StaticClass::CanCountKingPassengers() { return engine::Settings::GetString("CanCountKingPassengers", "false"); }
void StaticClass::SetCanCountKingPassengers(std::string_view value) { engine::Settings::SetString("CanCountKingPassengers", value); }
std::string StaticClass::CanCountCoins() { return engine::Settings::GetString("CanCountCoins", "false"); }
void StaticClass::SetCanCountCoins(std::string_view value) { engine::Settings::SetString("CanCountCoins", value); }
std::string StaticClass::CompletedLevelWithoutCrash() { return engine::Settings::GetString("CompletedLevelWithoutCrash", "false"); }
void StaticClass::SetCompletedLevelWithoutCrash(std::string_view value) { engine::Settings::SetString("CompletedLevelWithoutCrash", value); }

// Gold.
int StaticClass::GetTotalGold() { return engine::Settings::GetInt(TotalGold, kDefaultGold); }

void StaticClass::AddGold(int gold, bool showToast) {
  if (gold <= 0) return;
  // A total at the top of the range stays there instead of wrapping to a debt.
  const std::int64_t total = std::min<std::int64_t>(std::int64_t{GetTotalGold()} + gold,
                                                    std::numeric_limits<int>::max());
  engine::Settings::SetInt(TotalGold, static_cast<int>(total));
  if (showToast && toastHook) toastHook(std::to_string(gold) + " Gold Added Successfully");
  if (!UpdatingText.empty()) UpdatingText();
}

void StaticClass::DeductGold(int gold) {
  if (gold < 0) return;
  const int total = GetTotalGold();
  if (total < gold) return;
  engine::Settings::SetInt(TotalGold, total - gold);
  UpdatingText();
}

int StaticClass::NextLockedTrainCost() {
  const int count = std::min(TotalTrains, static_cast<int>(TrainsCosts.size()));
  for (int i = 0; i < count; ++i) {
    if (TrainsVideos[static_cast<std::size_t>(i)] != 0) continue;
    if (engine::Settings::GetInt(std::string(LockStatus) + std::to_string(i), 0) == 0) {
      return TrainsCosts[static_cast<std::size_t>(i)];
    }
  }
  return 0;
}

void StaticClass::ApplySoundStatus() {
  if (engine::Settings::GetString(SoundStatus, "") == "false") {
    engine::AudioSource::PauseAll();
  } else {
    engine::AudioSource::ResumeAll();
  }
}

void StaticClass::ToggleSoundStatus() {
  const bool on = engine::Settings::GetString(SoundStatus, "") == "true";
  engine::Settings::SetString(SoundStatus, on ? "false" : "true");
  ApplySoundStatus();
}

bool StaticClass::OwnsTrain(int train) {
  if (train >= TotalTrains) return train < TotalTrains + kPremiumTrains;
  return train >= 0 && engine::Settings::GetInt(std::string(LockStatus) + std::to_string(train), 0) == 1;
}

void StaticClass::EndFreeRide() {
  usedFreeRide = false;
  if (!OwnsTrain(currentSelectedTrain)) currentSelectedTrain = OwnsTrain(trainBeforeFreeRide) ? trainBeforeFreeRide : 0;
}

// Integer arrays as text.
std::string StaticClass::ConvertIntArrayToString(std::span<const int> mIntArray) {
  std::string text;
  for (std::size_t i = 0; i < mIntArray.size(); ++i) {
    text += std::to_string(mIntArray[i]);
    if (i + 1 < mIntArray.size()) text += '_';
  }
  return text;
}

std::vector<int> StaticClass::ConvertStringToIntArray(std::string_view text) {
  std::vector<int> values;
  if (text.empty()) return values;
  for (;;) {
    const std::size_t cut = text.find('_');
    const std::string_view piece = text.substr(0, cut);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc{} || end != piece.data() + piece.size()) value = 0;
    values.push_back(value);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return values;
}

std::vector<int> StaticClass::ConvertStringToIntArray(std::string_view text, std::size_t size) {
  std::vector<int> values = ConvertStringToIntArray(text);
  values.resize(size, 0);
  return values;
}

// Process-wide fields.
engine::GameObject* StaticClass::CoinEffectTargetObject() {
  engine::Engine* current = engine::Engine::TryCurrent();
  if (!current || !mCoinEffectTarget.valid()) return nullptr;
  return current->FindObject(mCoinEffectTarget);
}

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
  UpdatingText.Clear();
  TrainsCosts = {500, 1000, 2500, 5000, 7500, 10000, 12500, 15000, 17500, 20000, 22500, 25000};
  TrainsVideos = {0, 0, 2, 0, 0, 3, 0, 0, 0, 5, 0, 0};
}
