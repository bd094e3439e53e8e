#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "run/InRunPages.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The page manager of the run scene: owns every page and popup of the scene and the buttons
/// on them. One per loaded run scene, reachable through Instance; every caller checks that it
/// exists. All run-time fields start from their defaults on each load of the scene.
///
/// The level complete page's presentation runs SetStars, ArrangeLCBtns and CheckLevelUP while
/// the page is shown; nothing here calls them.
class PopupsHandler : public engine::Component {
 public:
  /// The page manager of the current run scene; set when it is made.
  static inline PopupsHandler* Instance = nullptr;

  // Pages.
  engine::GameObject* menuPage = nullptr;
  engine::GameObject* gamePlayPage = nullptr;
  engine::GameObject* levelFailPage = nullptr;
  engine::GameObject* levelCompletePage = nullptr;
  engine::GameObject* settingsPage = nullptr;
  engine::GameObject* trainSelectionPage = nullptr;
  /// The age-confirmation page.
  engine::GameObject* DOBpage_UI = nullptr;

  // Popups.
  engine::GameObject* revivePopup = nullptr;
  engine::GameObject* levelUpPopup = nullptr;
  engine::GameObject* giftPopup = nullptr;
  engine::GameObject* keysOpenPopup = nullptr;
  engine::GameObject* rewardTrainPopup = nullptr;

  // Game-play overlay.
  engine::GameObject* imageKingOnBoard = nullptr;
  engine::GameObject* imageGoldPassengerOnBoard = nullptr;
  engine::GameObject* blurEffectImage = nullptr;
  /// Label shown in bonus levels.
  engine::GameObject* mTextBonusLevel = nullptr;
  engine::GameObject* hornBtn = nullptr;
  /// Gold of the run, written by the train.
  engine::Text* goldCollected = nullptr;
  /// Passenger counter, written by the run.
  engine::Text* passengerValue = nullptr;
  /// Celebration effects, shown on completion.
  std::vector<engine::GameObject*> winEffects;

  // Level fail page.
  /// Gold of the run and the total gold.
  engine::Text* levelFail_Gold_Text = nullptr;
  engine::Text* levelFail_TotalGold_Text = nullptr;
  engine::GameObject* levelFail_2XBtn = nullptr;
  /// Every button of the page, animated in on show in this order.
  std::vector<engine::GameObject*> levelFailAllBtns;

  // Level complete page.
  engine::Text* levelComplete_Gold_Text = nullptr;
  engine::Text* levelComplete_Passengers_Text = nullptr;
  engine::Text* levelComplete_Level_Text = nullptr;
  /// Next, double and triple reward; each carries a PunchTweenAnimation that is switched on
  /// and off.
  engine::GameObject* levelComplete_NextBtn = nullptr;
  engine::GameObject* levelComplete_DoubleRewardBtn = nullptr;
  engine::GameObject* levelComplete_ThribleRewardBtn = nullptr;
  /// Every button of the page, animated in on show in this order.
  std::vector<engine::GameObject*> levelCompleteAllBtns;
  /// The star images, in order.
  std::vector<engine::GameObject*> allStars;
  /// Not used by the code; the scene may animate them.
  std::vector<engine::GameObject*> levelComplete_starFillEffects;
  /// Key icon pictures: collected and not collected.
  std::string mKeyFilledLC;
  std::string mKeyOutlineLC;
  /// Tints of the two key pictures, so the state also shows where a picture is missing.
  engine::Color mKeyFilledColor{1.0f, 0.78f, 0.24f, 1.0f};
  engine::Color mKeyOutlineColor{0.35f, 0.38f, 0.45f, 1.0f};
  /// One icon per key a run can hold (3).
  std::vector<engine::Image*> mKeysLC;
  /// The glow behind each key icon.
  std::vector<engine::GameObject*> mKeysLCGlow;

  // Pause page.
  /// Button whose Image shows the sound state.
  engine::GameObject* soundBtn = nullptr;
  /// Sprites of the sound button: 0 sound on, 1 sound off.
  std::vector<std::string> soundOnOffTextures;
  /// Background of the pause page; its y scale is 0 while the page is closed.
  engine::GameObject* pausePageBG = nullptr;
  /// The pause page's button objects, each with its Button as first child; scale 0 while closed.
  std::vector<engine::GameObject*> pausePageBtns;

  // Run-time state of the level complete page.
  /// Gold shown on the complete page.
  std::int32_t currentEarnedGold = 0;
  /// Stars earned by this completion, 1 to 3.
  std::int32_t starsEarned = 0;
  /// Stars filled so far; picks the star sound.
  std::int32_t currentStar = 0;
  /// Local positions of the three button slots.
  engine::Vector3 pos1{-157.0f, -54.0f, 0.0f};
  engine::Vector3 pos2{168.0f, -54.0f, 0.0f};
  engine::Vector3 pos3{0.0f, -170.0f, 0.0f};
  /// Slot numbers to draw from.
  std::vector<int> btnPos{1, 2, 3};
  std::int32_t nextBtnPlacement = 0;
  std::int32_t doubleBtnPlacement = 0;
  /// A third slot, drawn apart from the Next slot, that the double button may not take.
  std::int32_t reservedBtnPlacement = 0;
  /// Start and end of the gold count-up after a multiplied reward.
  std::int32_t previousReward = 0;
  std::int32_t targetReward = 0;

  /// Obstacles hidden while paused.
  std::vector<engine::GameObject*> allObstacles;

  /// Hides every page and popup of the run except the menu and the age page, and forgets the
  /// popups still waiting for their turn.
  void OffAllGamePopups();
  /// One popup at a time: shows popup now when no popup asked for here is up, else once every
  /// popup asked for before it has closed, in the order asked. Asking again for a popup that is
  /// up or waiting changes nothing.
  void ShowPopup(engine::GameObject* popup);
  /// Runs step (a prompt that is not a popup of this scene, such as a native dialog) once every
  /// popup asked for before it has closed.
  void AfterPopups(std::function<void()> step);

  // Level complete page.
  /// The run's passenger target was reached 3.5 s ago: pays the run, raises the stored level
  /// and starts the follow-ups.
  void ShowLevelComplete();
  /// Shows the double reward button on even levels.
  void ShowDoubleReward();
  /// With no multiplier button beside it, Next stands in the middle slot instead of a drawn one.
  void CentreLoneNextButton();
  /// Switches the pulses of Next, double and triple back on.
  void AddButtonPunchAnim();
  /// The key icons: filled and glowing for each key held, outlines for the rest.
  void SetKeys();
  /// Stars by attempt, filled one by one.
  void SetStars();
  /// Waits step × index seconds, then fills star index with its sound.
  engine::Routine FillStar(float step, int index);
  /// The sound of the star-th star (1 to 3); any other number keeps the current clip. Each
  /// star's fill names itself: by the time a fill lands the next star may already have
  /// counted itself in currentStar.
  void PlayStarFillSound(int star);
  /// Draws the slots of the Next and the double reward buttons and moves them there.
  void ArrangeLCBtns();
  /// The level-up popup for a level-up earned and not yet claimed.
  void CheckLevelUP();
  /// Waits delay seconds, then plays the high-score sound.
  engine::Routine ShowStampAnimation(float delay);
  /// 1 s after completion: the keys popup with 3 keys, else the gift box on levels 4, 7, 10…
  void ShowKeysOpen();
  /// 2 s after completion: the rate and share prompts decide themselves whether to appear.
  void ShowRateAndSharePopups();
  /// Called when the level-up popup closes: offers the reward train while train 2 is locked.
  void ShowRewardTrainPopup();
  /// Stores the run's distance as "TopDistance" when none is stored or it is further.
  void KeepBestDistance();
  /// The best distance to the leaderboard and the achievements that hold; needs the hub.
  void ScorePushAndUnlockAchievements();
  /// A double-reward video was watched to its end.
  void DoubleRewardSuccess();
  /// A triple-reward video was watched to its end.
  void ThribleRewardSuccess();
  /// Per-step callbacks of the gold count-ups; both write value into the gold text.
  void CurrentValueUpdateText(int value);
  void CurrentUpdateText(int value);
  /// 0.85 s after Next: reloads the run scene for the next level.
  void LoadNextDelay();

  void LevelComplete_Next_Click();
  void LevelComplete_Share_Click();
  void LevelComplete_MoreGames_Click();
  void LevelComplete_FreeGold_Click();
  void LevelComplete_2XGold_Click();
  void LevelComplete_3XGold_Click();
  void LevelComplete_TrainSelection_Click();
  void LevelComplete_Home_Click();

  // Level fail page.
  void ShowLevelFailPopup();
  void LevelFail_Retry_Click();
  void LevelFail_Share_Click();
  void LevelFail_MoreGames_Click();
  void LevelFail_FreeGold_Click();
  void LevelFail_2XGold_Click();
  void LevelFail_DoubleReward_Click();
  void LevelFail_TrainSelection_Click();
  void LevelFail_Home_Click();

  // Run controls.
  /// The first crash of a run: offers the revive.
  void ShowRevivePopup();
  /// Shows an overlay item such as imageKingOnBoard.
  void ShowSpecialPassengerText(engine::GameObject* item);
  /// Ends the tutorial: stores it as done and reloads the run scene as a normal run.
  void TutorialDriveClick();
  /// Pauses a moving run, resumes a stopped one.
  void Pause_Click();
  /// Second half of pausing, 0.5 s after it starts: time stands still, the buttons take presses.
  void TimeScaleHandling();
  void Pause_Retry_Click();
  void Pause_Exit_Click();
  void Pause_SoundOnOff_Click();
  void Horn_Click();
  /// The run's free-gold button: the run pauses first, so the train cannot crash behind the
  /// video, then a gold video plays; the player resumes from the pause page.
  void GamePlay_FreeGold_Click();

  // In-scene menu.
  /// Opens the game-play page, whose count-down starts the run.
  void MenuStartClick();
  void MenuSettingsClick();
  void MenuUpgradeClick();
  /// The back key on the in-scene menu page: back to the main menu.
  void MenuBackClick();

 protected:
  void Awake() override;
  /// Shows the first page; a level-up earned on a page left before its popup showed is offered
  /// over the menu page.
  void Start() override;
  /// Shows the next waiting popup once the one up has closed.
  void Update() override;
  void OnDestroy() override;
  /// Leaving the app (or the window losing focus) pauses a run in progress, as the pause
  /// button would; a count-down still running pauses the run as soon as it ends.
  void OnApplicationPause(bool paused) override;

 private:
  void ShowSoundState();
  void ReloadRun();
  /// Shows the loading page, which loads sceneNameToLoad.
  void ShowLoadingPage();
  void MultipliedRewardSuccess(int multiplier, engine::GameObject* button);
  /// Every third result page an interstitial (when asked for); then the loading page for scene.
  void LeaveResultPage(const std::string& scene, bool interstitial, bool levelFailed);
  /// Once the player leaves the complete page, its popups still to come would open over the
  /// loading page and pay into a scene that is going; held keys are offered on the next page.
  void CancelTimedFollowUps();
  void PauseARunInProgress();

  /// A waiting turn: a popup to show, or a step to run.
  struct PopupTurn {
    engine::GameObject* popup = nullptr;
    std::function<void()> step;
  };
  void TakeNextTurns();
  /// The popup asked for here that is up, until it closes.
  engine::GameObject* shownPopup_ = nullptr;
  std::deque<PopupTurn> waitingPopups_;

  /// The app is in the background or has lost focus.
  bool appAway_ = false;
  engine::ScopedConnection doubleRewardConnection_;
  engine::ScopedConnection thribleRewardConnection_;
  /// These pages as the run reaches them, registered while the manager exists.
  std::unique_ptr<InRunPages::Pages> runPages_;
  engine::ScopedConnection runPagesConnection_;
  /// Held while the manager exists: the age page's answer starts the run from here.
  engine::ScopedConnection ageConfirmedConnection_;
};
