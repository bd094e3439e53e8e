#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ObjectId.h"
#include "platform/core/Signal.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

/// The game's lasting progress and its process-wide run flags; every member is static.
///
/// Stored properties: each has a getter named as the property (`LevelsUnlocked()`) and a
/// setter named "Set" + the property (`SetLevelsUnlocked(n)`). A getter reads the settings
/// store and answers the property's default when its key is absent; a setter writes at once.
/// Nothing is cached. Flags stored as text compare with "true" / "false" exactly.
///
/// Process-wide fields are plain static members that keep their values across scene loads and
/// last as long as the process.
class StaticClass {
 public:
  StaticClass() = delete;

  // Stored properties: key, default.
  static int LevelsUnlocked();  ///< "Levels", 1
  static void SetLevelsUnlocked(int value);
  static int CurrentPassengerTarget();  ///< "currentPassengerTarget", firstTarget
  static void SetCurrentPassengerTarget(int value);
  static int UserExperienceLevel();  ///< "ExperienceLevel", 1
  static void SetUserExperienceLevel(int value);
  /// "LevelUpRewardOwed", 0: gold of a level-up already earned whose popup was not claimed yet.
  static int LevelUpRewardOwed();
  static void SetLevelUpRewardOwed(int value);
  static std::string TutorialCompleted();  ///< "HelpCompleted", "false"
  static void SetTutorialCompleted(std::string_view value);
  static int RewardAchievementVideo();  ///< "RewardAchievementVideo", 0
  static void SetRewardAchievementVideo(int value);
  static int RewardAchievementWithoutCrash();  ///< "RewardAchievementWithoutCrash", 0
  static void SetRewardAchievementWithoutCrash(int value);
  static int RewardAchievementPassenger();  ///< "RewardAchievementPassenger", 0
  static void SetRewardAchievementPassenger(int value);
  static int RewardAchievementKingPassenger();  ///< "RewardAchievementKingPassenger", 0
  static void SetRewardAchievementKingPassenger(int value);
  static int RewardAchievementCollectCoins();  ///< "RewardAchievementCollectCoins", 0
  static void SetRewardAchievementCollectCoins(int value);
  static int RewardAchievementLevels();  ///< "RewardAchievementLevels", 0
  static void SetRewardAchievementLevels(int value);
  static int CurrentAchievementTop();  ///< "CurrentAchievementTop", 0
  static void SetCurrentAchievementTop(int value);
  static int CurrentAchievementCenter();  ///< "CurrentAchievementCenter", 0
  static void SetCurrentAchievementCenter(int value);
  static int CurrentAchievementBottom();  ///< "CurrentAchievementBottom", 0
  static void SetCurrentAchievementBottom(int value);
  static std::string CanSetAchievementTop();  ///< "CanSetAchievementTop", "true"
  static void SetCanSetAchievementTop(std::string_view value);
  static std::string CanSetAchievementCenter();  ///< "CanSetAchievementCenter", "true"
  static void SetCanSetAchievementCenter(std::string_view value);
  static std::string CanSetAchievementBottom();  ///< "CanSetAchievementBottom", "true"
  static void SetCanSetAchievementBottom(std::string_view value);
  static int PassengersAchievementCollectTimes();  ///< "PassengersAchievementCollectTimes", 0
  static void SetPassengersAchievementCollectTimes(int value);
  static int KingPassengersAchievementCollectTimes();  ///< "KingPassengersAchievementCollectTimes", 0
  static void SetKingPassengersAchievementCollectTimes(int value);
  static int LevelsAchievementCollectTimes();  ///< "LevelsAchievementCollectTimes", 0
  static void SetLevelsAchievementCollectTimes(int value);
  static int CoinsAchievementCollectTimes();  ///< "CoinsAchievementCollectTimes", 0
  static void SetCoinsAchievementCollectTimes(int value);
  static int TargetPassenger();  ///< "TargetPassenger", 0
  static void SetTargetPassenger(int value);
  static int TargetKingPassenger();  ///< "TargetKingPassenger", 0
  static void SetTargetKingPassenger(int value);
  static int TargetCoins();  ///< "TargetCoins", 0
  static void SetTargetCoins(int value);
  static int TargetLevels();  ///< "TargetLevels", 0
  static void SetTargetLevels(int value);
  static int CoinsCollectedForTarget();  ///< "CoinsCollectedForTarget", 0
  static void SetCoinsCollectedForTarget(int value);
  static std::string VibrationStatus();  ///< "VibrationStatus", "true"
  static void SetVibrationStatus(std::string_view value);
  static int KeysCollected();  ///< "KeysCollected", 0
  static void SetKeysCollected(int value);
  /// "TrainsWatchedVideosCount", twelve zeros joined by "_"; see ConvertStringToIntArray.
  static std::string TrainsWatchedVideosCount();
  static void SetTrainsWatchedVideosCount(std::string_view value);
  static std::string CanCountPassengers();  ///< "CanCountPassengers", "false"
  static void SetCanCountPassengers(std::string_view value);
  static int TotalPassengersCollected();  ///< "TotalPassengersCollected", 0
  static void SetTotalPassengersCollected(int value);
  static std::string CanCountKingPassengers();  ///< "CanCountKingPassengers", "false"
  static void SetCanCountKingPassengers(std::string_view value);
  static int TotalKingPassengersCollected();  ///< "TotalKingPassengersCollected", 0
  static void SetTotalKingPassengersCollected(int value);
  static std::string CanCountCoins();  ///< "CanCountCoins", "false"
  static void SetCanCountCoins(std::string_view value);
  static std::string CompletedLevelWithoutCrash();  ///< "CompletedLevelWithoutCrash", "false"
  static void SetCompletedLevelWithoutCrash(std::string_view value);

  // Key names of values that their owners read and write directly.
  static constexpr std::string_view TotalGold = "TotalGold";
  static constexpr std::string_view Levels = "Levels";
  static constexpr std::string_view ExperienceLevel = "ExperienceLevel";
  static constexpr std::string_view HelpCompleted = "HelpCompleted";
  /// Followed by the regular train's index in decimal: 1 = unlocked.
  static constexpr std::string_view LockStatus = "LockStatus";
  /// Followed by the regular train's index in decimal.
  static constexpr std::string_view VideoCountStatus = "VideoCountStatus";
  static constexpr std::string_view SoundStatus = "SoundStatus";
  static constexpr std::string_view PlayedCount = "PlayedCount";
  static constexpr std::string_view TopDistance = "TopDistance";
  static constexpr std::string_view InMenuCount = "InMenuCount";
  static constexpr std::string_view MenuGiftReady = "MenuGiftReady";
  static constexpr std::string_view Train2Timer = "Train2Timer";
  /// The latest local date-time the garage saw while the second train's wait ran, in the form
  /// of Train2Timer: a device clock that reads earlier later on was set back.
  static constexpr std::string_view Train2TimerSeen = "Train2TimerSeen";

  static constexpr int kDefaultGold = 100;

  /// Adds gold (ignored when 0 or less) to the stored total; then, when showToast, shows
  /// "<gold> Gold Added Successfully" through the toast hook; then raises UpdatingText.
  static void AddGold(int gold, bool showToast);
  /// Takes gold from the stored total and raises UpdatingText, only when the total is at least
  /// gold; otherwise changes nothing. A negative amount changes nothing.
  static void DeductGold(int gold);
  /// The stored total, kDefaultGold when nothing is stored yet.
  static int GetTotalGold();

  /// Price of the first regular train still locked among those bought with gold (trains whose
  /// TrainsVideos entry is 0), in index order; 0 when all of them are unlocked.
  static int NextLockedTrainCost();

  /// Holds every sound of the app while the stored SoundStatus reads "false" and lets them
  /// sound otherwise; each scene applies it as it loads, since the hold itself is not stored.
  static void ApplySoundStatus();
  /// Whether the stored sound switch reads "true" (on).
  static bool SoundOn();
  /// The player's sound switch: stores SoundStatus "false" when it reads "true" and "true"
  /// otherwise, and holds or lets every sound at once.
  static void ToggleSoundStatus();

  /// Whether the player may drive this train without a free ride: a regular train stored as
  /// unlocked, or one of the three premium trains.
  static bool OwnsTrain(int train);
  /// The free ride's run is over: usedFreeRide clears, and a selection still on the ridden
  /// (locked) train goes back to trainBeforeFreeRide.
  static void EndFreeRide();

  /// The decimal forms of the elements joined by "_" ("" for no elements).
  static std::string ConvertIntArrayToString(std::span<const int> mIntArray);
  /// The elements of a "_"-joined text; "" gives none, a piece that is not a decimal integer
  /// reads as 0.
  static std::vector<int> ConvertStringToIntArray(std::string_view text);
  /// As above, cut or padded with zeros to exactly size elements, so that a damaged value
  /// can still be indexed by train.
  static std::vector<int> ConvertStringToIntArray(std::string_view text, std::size_t size);

  /// Shows a toast text; the service hub sets it while it exists. Empty: toasts are skipped.
  using ToastHook = std::function<void(const std::string& text)>;
  static inline ToastHook toastHook;

  // Process-wide fields.
  using UpdateText = engine::Signal<>;
  static inline std::string sceneNameToLoad;
  static inline std::string GamePlayScene = "GamePlayScene";
  static inline std::string MenuScene = "MenuScene";
  static inline int currentSelectedTrain = 0;
  static inline int TotalTrains = 12;
  /// Premium trains follow the regular ones: TotalTrains + 0, 1, 2.
  static constexpr int kPremiumTrains = 3;
  static inline int freeTrainUnlockLevel = 25;
  static inline int LevelFailCount = 0;
  static inline int currentLevelCompleted = 0;
  static inline int currentLevelPlayedCount = 0;
  static inline int adShowPlacementCount = 0;
  static inline int firstTarget = 2;
  static inline bool usedFreeRide = false;
  /// The train the player had selected before the free ride; the selection returns to it.
  static inline int trainBeforeFreeRide = 0;
  static inline bool inTutorial1 = false;
  static inline bool inTutorial2 = false;
  static inline bool usedRevive = false;
  static inline bool canSpawnPaths = false;
  static inline bool reviveClicked = false;
  static inline bool canCreateSpecialPassenger = false;
  static inline bool canCreateKey = false;
  static inline bool inBonusLevel = false;
  static inline int targetPassengerBasic = 10;
  static inline int targetKingPassengerBasic = 5;
  static inline int targetCoinsBasic = 350;
  static inline int targetLevelsBasic = 15;
  static inline int BonusLevel = 10;
  static inline engine::Vector3 mCoinEffectStartPos{};
  /// Held by id so that it goes stale, not dangling, when the object is destroyed.
  static inline engine::ObjectId mCoinEffectTarget{};
  /// Raised after every change of the gold total.
  static inline UpdateText UpdatingText;
  static inline std::array<int, 12> TrainsCosts{500,   1000,  2500,  5000,  7500,  10000,
                                                12500, 15000, 17500, 20000, 22500, 25000};
  static inline std::array<int, 12> TrainsVideos{0, 0, 2, 0, 0, 3, 0, 0, 0, 5, 0, 0};

  /// The object mCoinEffectTarget names in the current engine; null when unset or destroyed.
  static engine::GameObject* CoinEffectTargetObject();

  /// Puts every process-wide field (and the toast hook) back to its value at process start
  /// and drops every UpdatingText subscriber. For tests; the game never calls it.
  static void ResetProcessFields();
};
