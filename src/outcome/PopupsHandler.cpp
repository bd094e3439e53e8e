/*
 * Decides which page or popup of the run scene is visible, pays out finished runs and sends the
 * player on to the next scene. Awake connects the manager to the run, the age page and the reward
 * videos, and Start picks the first page. The run then calls in through RunPages, and the two
 * result pages settle gold, best distance and counters as they open. Queued popups share
 * waitingPopups_ and shownPopup_, which TakeNextTurns moves along on each request and from Update.
 * To leave, a handler writes StaticClass::sceneNameToLoad first and shows the loading page after
 * it, because that page loads the scene named there.
 */
#include "outcome/PopupsHandler.h"

#include <cmath>
#include <string>

#include "animation/PunchTweenAnimation.h"
#include "outcome/popups/LevelUpHandler.h"
#include "outcome/rules/AchievementTargets.h"
#include "outcome/rules/Gifts.h"
#include "outcome/rules/LevelReward.h"
#include "outcome/rules/LevelUp.h"
#include "outcome/rules/Lockers.h"
#include "outcome/rules/Stars.h"
#include "outcome/rate/RatePopHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GamePlayManager.h"
#include "run/Tags.h"
#include "run/TrainMovement.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/hub/PluginManager.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "services/startup/AgeConfirmationPopUp.h"
#include "social/playgames/GPGSIds.h"
#include "state/GameConstants_Korvane.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {


// Looks at the first child only, so the child order in the scene matters. Returns null for a null
// holder, a holder without children or a first child without a Button; callers test the result.
engine::Button* FirstChildButton(engine::GameObject* holder) {
  if (!holder || holder->transform().childCount() == 0) return nullptr;
  return holder->transform().GetChild(0)->gameObject().GetComponent<engine::Button>();
}

// Does nothing for a missing button or one without the animation, so callers can pass the page's
// buttons unchecked.
void SetPunch(engine::GameObject* button, bool on) {
  if (!button) return;
  if (auto* punch = button->GetComponent<PunchTweenAnimation>()) punch->SetEnabled(on);
}

void SetText(engine::Text* text, int value) {
  if (text) text->SetText(std::to_string(value));
}

void Report(const std::string& page) {
  if (PluginManager::Instance) PluginManager::Instance->SetReachedPage(page);
}

// Only asks for the video; no gold is paid here. For DoubleReward and ThribleReward the payment
// comes later, through the success callbacks registered in Awake.
void ShowRewardedVideo(RewardType_Korvane purpose) {
  if (PluginManager::Instance) PluginManager::Instance->ShowRewardedVideoAd(purpose);
}

void ShowMiniBanner(bool shown) {
  if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance) {
    if (shown) {
      admob->ShowMiniBannerView();
    } else {
      admob->HideMiniBannerView();
    }
  }
}

void ShareToSocial() {
  if (PluginManager::Instance) PluginManager::Instance->NativeShare(NativeShare::FACEBOOK);
}

// A key that was never stored reads as 0, so counters start from zero without any set-up.
int StoredInt(std::string_view key) { return engine::Settings::GetInt(key, 0); }

// The key is the shared prefix followed by the train number. 1 counts as owned and 0 as locked,
// which is also what a train with nothing stored gives.
int LockStatus(int train) { return StoredInt(std::string(StaticClass::LockStatus) + std::to_string(train)); }

/// Counts an integer from one value to another, linear, handing each step to update.
void CountGold(engine::Component& owner, int from, int to, float time, std::function<void(int)> update) {
  // The tween outlives this call, so update is moved into its callback instead of being captured
  // by reference.
  engine::Tween::Value(&owner.gameObject(), {.from = static_cast<float>(from),
                                             .to = static_cast<float>(to),
                                             .time = time,
                                             .ease = engine::EaseType::linear,
                                             .onUpdate = [update = std::move(update)](float value) {
                                               // The tween works in floats, and a plain cast would
                                               // cut 99.9 down to 99; rounding to the nearest
                                               // integer shows 100.
                                               update(static_cast<int>(std::lround(value)));
                                             }});
}

/// Each button scales in from nothing to its own scale, one after the other.
void AnimateButtonsIn(const std::vector<engine::GameObject*>& buttons) {
  // Button i starts i × 0.05 s in and takes 0.25 s, so the sixth one starts as the first lands. A
  // null entry is skipped but still uses up its place in the delays.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    engine::Tween::ScaleFrom(buttons[i], {.from = engine::Vector3::zero(),
                                          .time = 0.25f,
                                          .delay = static_cast<float>(i) * 0.05f,
                                          .ease = engine::EaseType::easeInOutBack,
                                          .decoration = true});
  }
}

/// The page manager as the run sees it.
class RunPages final : public InRunPages::Pages {
 public:
  // Keeps a plain reference, so this object must not outlive the manager; the manager owns it
  // through runPages_.
  explicit RunPages(PopupsHandler& pages) : pages_(pages) {}

  void ShowPassengerCounter(int count, int target) override {
    // Written as count/target, for example 3/5.
    if (pages_.passengerValue) pages_.passengerValue->SetText(std::to_string(count) + "/" + std::to_string(target));
  }
  void ShowGoldCollected(int gold) override { SetText(pages_.goldCollected, gold); }
  engine::GameObject* PassengerCounter() override {
    return pages_.passengerValue ? &pages_.passengerValue->gameObject() : nullptr;
  }
  void ShowLevelComplete() override { pages_.ShowLevelComplete(); }
  void ShowRevivePopup() override { pages_.ShowRevivePopup(); }
  void ShowSpecialPassengerText(engine::GameObject* item) override { pages_.ShowSpecialPassengerText(item); }
  void TutorialDriveClick() override { pages_.TutorialDriveClick(); }
  std::vector<engine::GameObject*> WinEffects() override { return pages_.winEffects; }
  engine::GameObject* BlurEffectImage() override { return pages_.blurEffectImage; }
  engine::GameObject* ImageKingOnBoard() override { return pages_.imageKingOnBoard; }

 private:
  PopupsHandler& pages_;
};

}  // namespace

void PopupsHandler::Awake() {
  Instance = this;
  runPages_ = std::make_unique<RunPages>(*this);
  // Register takes the object by reference, so runPages_ has to be filled first.
  runPagesConnection_ = InRunPages::Register(*runPages_);
  ageConfirmedConnection_ = AgeConfirmationPopUp::confirmed().Connect([this] {
    // Awake of a newer manager overwrites Instance. An older one that is still connected must then
    // ignore the answer, or the run would be started from both.
    if (Instance != this) return;
    Show(gamePlayPage, true);
    if (GamePlayManager::Instance) GamePlayManager::Instance->Gamestart();
  });
  // Sound is on by default at the first launch; a choice already stored is left as it is.
  if (!engine::Settings::HasKey(StaticClass::SoundStatus)) {
    engine::Settings::SetString(StaticClass::SoundStatus, StoredFlag::kTrue);
  }
  // Both callbacks capture this, so their connections are kept as members of the manager.
  doubleRewardConnection_ =
      BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::DoubleReward, [this] { DoubleRewardSuccess(); });
  thribleRewardConnection_ =
      BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::ThribleReward, [this] { ThribleRewardSuccess(); });
}

void PopupsHandler::OnDestroy() {
  // A free ride lasts one run scene: whichever way it is left (next level, home, a crash's
  // reload), the next run has the player's own train.
  if (StaticClass::usedFreeRide) StaticClass::EndFreeRide();
  // The registered pages refer back to this manager, so the run is cut off from them before the
  // members are destroyed.
  runPagesConnection_.Disconnect();
  ageConfirmedConnection_.Disconnect();
  // Another manager may already have put itself in Instance, and clearing it then would leave the
  // new scene without a page manager.
  if (Instance == this) Instance = nullptr;
}

void PopupsHandler::Start() {
  ShowAll(winEffects, false);
  // Everything is hidden before the first page is chosen, so the pages left active in the scene
  // file do not matter, apart from the menu and age pages, which this call leaves alone.
  OffAllGamePopups();
  // The first condition that holds decides: age not yet given, then tutorial not done, then level.
  // With level 3 as the highest unlocked the game-play page opens directly; from level 4 on the
  // menu comes first.
  if (engine::Settings::GetInt(GameConstants_Korvane::DOB_POPUP, 0) == 0) {
    Show(DOBpage_UI, true);
  } else if (!StoredFlag::IsTrue(StaticClass::TutorialCompleted())) {
    Show(gamePlayPage, true);
  } else if (StaticClass::LevelsUnlocked() > 3) {
    Show(menuPage, true);
  } else {
    Show(gamePlayPage, true);
  }
  if (menuPage && menuPage->activeSelf()) {
    // Popups are offered only over the menu, not over a run about to start. The level-up is asked
    // for first, so it is shown first and the keys popup waits until it closes.
    CheckLevelUP();
    // Full keys left unspent when the complete page was left early are offered here.
    if (StaticClass::KeysCollected() > 2) ShowPopup(keysOpenPopup);
  }
  if (PluginManager* hub = PluginManager::Instance) {
    // Both kinds of ad are requested at scene load, well before a result page wants to show one.
    hub->RequestInterstitial();
    hub->RequestRewardedVideoAd();
  }
}

void PopupsHandler::OffAllGamePopups() {
  // Waiting steps are dropped together with waiting popups, so a share prompt still in the queue
  // does not run either.
  waitingPopups_.clear();
  shownPopup_ = nullptr;
  for (engine::GameObject* page : {gamePlayPage, levelFailPage, levelCompletePage, revivePopup, levelUpPopup,
                                   rewardTrainPopup, settingsPage, trainSelectionPage, giftPopup, keysOpenPopup}) {
    Show(page, false);
  }
}

void PopupsHandler::ShowPopup(engine::GameObject* popup) {
  // A null popup must not enter the queue: TakeNextTurns would find a turn with no step and call
  // SetActive through the null pointer.
  if (!popup || popup == shownPopup_) return;
  for (const PopupTurn& turn : waitingPopups_) {
    if (turn.popup == popup) return;
  }
  waitingPopups_.push_back({.popup = popup});
  // Tried at once instead of waiting for the next Update, so a popup asked for while none is up
  // appears immediately.
  TakeNextTurns();
}

void PopupsHandler::AfterPopups(std::function<void()> step) {
  // step must be callable. TakeNextTurns tells the two kinds of turn apart by whether step is set,
  // so an empty one would be treated as a popup turn without a popup.
  waitingPopups_.push_back({.step = std::move(step)});
  TakeNextTurns();
}

void PopupsHandler::Update() {
  // A popup closes just by becoming inactive and nothing calls back here, so its closing has to be
  // polled for.
  if (shownPopup_ || !waitingPopups_.empty()) TakeNextTurns();
  // Tried again each frame while the app is away, because a run whose count-down is still going
  // cannot be paused until startGame is set.
  if (appAway_) PauseARunInProgress();
}

void PopupsHandler::OnApplicationPause(bool paused) {
  appAway_ = paused;
  // Acts right away instead of leaving it to Update, which may not run again before the app is
  // suspended.
  if (paused) PauseARunInProgress();
}

void PopupsHandler::PauseARunInProgress() {
  const GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return;
  const RunState& state = run->state();
  // Pause_Click is a toggle that pauses only while startGame is set. This test makes sure it takes
  // the pausing half, so repeated calls while the app is away do not resume the run, and a
  // finished run is left to its result page.
  if (state.startGame && !state.inPauseState && !state.levelCompleted && !state.levelFailed) Pause_Click();
}

// Runs turns from the front until a popup is up or the queue is empty. With popup A, a step and
// popup B waiting, the first call shows A and stops; the first call after A closes runs the step
// and shows B in the same pass.
void PopupsHandler::TakeNextTurns() {
  if (shownPopup_ && !shownPopup_->activeSelf()) shownPopup_ = nullptr;
  while (!shownPopup_ && !waitingPopups_.empty()) {
    // The turn leaves the queue before it is carried out, because a step may itself call ShowPopup
    // or AfterPopups, which change the queue and come back into this method. If such a call puts a
    // popup up, shownPopup_ is set and this loop ends as well.
    PopupTurn turn = std::move(waitingPopups_.front());
    waitingPopups_.pop_front();
    if (turn.step) {
      turn.step();
    } else {
      turn.popup->SetActive(true);
      shownPopup_ = turn.popup;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Level complete page
// ---------------------------------------------------------------------------------------------

void PopupsHandler::ShowLevelComplete() {
  // Counts result pages of both kinds; LeaveResultPage shows its interstitial when the count is a
  // multiple of 3.
  StaticClass::adShowPlacementCount += 1;
  // Raised here on completion and not on the fail page, so it works as the count of completions
  // that the rate and share prompts receive.
  StaticClass::LevelFailCount += 1;
  engine::Settings::SetInt(StaticClass::PlayedCount, StoredInt(StaticClass::PlayedCount) + 1);

  ShowAll(winEffects, true);
  // Has to come before the page is shown, as it hides the complete page too, and before the
  // follow-ups, as it empties the popup queue.
  OffAllGamePopups();
  Show(levelCompletePage, true);
  // Both multipliers start hidden, so that CentreLoneNextButton, which looks at what is active,
  // sees only the choice made for this level.
  Show(levelComplete_ThribleRewardBtn, false);
  Show(levelComplete_DoubleRewardBtn, false);

  // A bonus level offers the triple reward; any other level gets the double one when the rules
  // allow it. That rule reads LevelsUnlocked, so it must be asked before the level is raised
  // further down.
  if (StaticClass::inBonusLevel) {
    Show(levelComplete_ThribleRewardBtn, true);
  } else {
    ShowDoubleReward();
  }
  CentreLoneNextButton();

  for (engine::GameObject* button : {levelComplete_NextBtn, levelComplete_DoubleRewardBtn, levelComplete_ThribleRewardBtn}) {
    // The pulses stay off while the buttons scale in and come back through the timed call below.
    SetPunch(button, false);
  }
  AnimateButtonsIn(levelCompleteAllBtns);
  // The last button of a list lands at i × 0.05 + 0.25 s, so one second covers lists of up to 16
  // buttons. A longer list would need a longer wait here.
  Invoke("AddButtonPunchAnim", 1.0f, [this] { AddButtonPunchAnim(); });

  SetKeys();

  GamePlayManager* run = GamePlayManager::Instance;
  const int target = StaticClass::CurrentPassengerTarget();
  const std::int16_t runGold = rules::LevelCompleteGold(run ? run->state().GoldCount : 0, target, StaticClass::inBonusLevel);
  // The final amount goes back into the run because MultipliedRewardSuccess reads it from there.
  // Otherwise a watched video would multiply a different amount from the one paid here.
  if (run) run->SetGoldCount(runGold);

  if (StoredFlag::IsTrue(StaticClass::CanCountCoins())) {
    StaticClass::SetCoinsCollectedForTarget(StaticClass::CoinsCollectedForTarget() + runGold);
  }

  // Kept as the starting value for the count-up after a reward video and for the count-down after
  // Next.
  currentEarnedGold = runGold;
  SetText(levelComplete_Gold_Text, runGold);
  StaticClass::AddGold(runGold, false);

  SetText(levelComplete_Passengers_Text, target);
  SetText(levelComplete_Level_Text, StaticClass::LevelsUnlocked());
  // Remembered because the stored level is raised below, while ShowKeysOpen needs the level just
  // played a second later. After level 4 this stays 4 and LevelsUnlocked becomes 5.
  StaticClass::currentLevelCompleted = StaticClass::LevelsUnlocked();
  // Decided as the page opens, so that a level-up is kept whichever way and however soon the
  // page is left.
  if (rules::EarnsLevelUp(StaticClass::currentLevelCompleted)) {
    // Only records that a level-up is owed; CheckLevelUP shows the popup. The component is read
    // from the popup object, so without that object nothing is recorded.
    if (auto* levelUp = levelUpPopup ? levelUpPopup->GetComponent<LevelUpHandler>() : nullptr) levelUp->EarnLevelUp();
  }

  // Due a second before the rate and share step, so a keys or gift popup is queued ahead of the
  // share prompt.
  Invoke("ShowKeysOpen", 1.0f, [this] { ShowKeysOpen(); });

  StaticClass::SetLevelsUnlocked(StaticClass::LevelsUnlocked() + 1);

  // A crash reloads the run rather than opening the level-fail page, so a completed level
  // keeps the best distance too, or the best-distance leaderboard would only ever hear 0.
  KeepBestDistance();
  // Follows KeepBestDistance because the leaderboard score is read back from the stored distance.
  ScorePushAndUnlockAchievements();

  Invoke("ShowRateAndSharePopups", 2.0f, [this] { ShowRateAndSharePopups(); });

  if (run && run->boosterSound) run->boosterSound->Play();
  ShowMiniBanner(true);
  // Sent after the level was raised, so completing level 4 reports LC_page_L_5.
  Report("LC_page_L_" + std::to_string(StaticClass::LevelsUnlocked()));
}

void PopupsHandler::ShowDoubleReward() {
  if (!rules::OffersDoubleReward(StaticClass::LevelsUnlocked()) || !levelComplete_DoubleRewardBtn) return;
  Show(levelComplete_DoubleRewardBtn, true);
  if (auto* button = levelComplete_DoubleRewardBtn->GetComponent<engine::Button>()) button->SetInteractable(true);
}

void PopupsHandler::CentreLoneNextButton() {
  // Judged by what is active right now, so this must run after the multiplier buttons have been
  // shown or hidden. With one of them showing, Next is left where it is.
  const bool multiplier = (levelComplete_DoubleRewardBtn && levelComplete_DoubleRewardBtn->activeSelf()) ||
                          (levelComplete_ThribleRewardBtn && levelComplete_ThribleRewardBtn->activeSelf());
  if (multiplier || !levelComplete_NextBtn) return;
  levelComplete_NextBtn->transform().SetLocalPosition(pos3);
  levelComplete_NextBtn->transform().SetLocalScale(engine::Vector3::one() * 1.2f);
}

void PopupsHandler::AddButtonPunchAnim() {
  for (engine::GameObject* button : {levelComplete_NextBtn, levelComplete_DoubleRewardBtn, levelComplete_ThribleRewardBtn}) {
    SetPunch(button, true);
  }
}

void PopupsHandler::SetKeys() {
  // Every glow goes off first, so that only the keys held now light up again.
  ShowAll(mKeysLCGlow, false);
  const int keys = StaticClass::KeysCollected();
  for (std::size_t i = 0; i < mKeysLC.size(); ++i) {
    engine::Image* icon = mKeysLC[i];
    if (!icon) continue;
    // Without keys the whole row is hidden instead of showing outlines. With 2 keys and 3 icons,
    // icons 0 and 1 are filled and icon 2 is an outline.
    icon->gameObject().SetActive(keys > 0);
    if (keys <= 0) continue;
    const bool filled = static_cast<int>(i) < keys;
    icon->SetSprite(filled ? mKeyFilledLC : mKeyOutlineLC);
    icon->SetColor(filled ? mKeyFilledColor : mKeyOutlineColor);
    // The glow list may be shorter than the icon list, hence the extra bound.
    if (filled && i < mKeysLCGlow.size()) Show(mKeysLCGlow[i], true);
  }
}

void PopupsHandler::SetStars() {
  // Fewer or more attempts can change the result, so the attempt count is read here before the
  // next line clears it for the following level.
  starsEarned = rules::StarsEarned(StaticClass::LevelsUnlocked(), StaticClass::currentLevelPlayedCount);
  StaticClass::currentLevelPlayedCount = 0;
  for (std::size_t i = 0; i < allStars.size(); ++i) {
    Show(allStars[i], false);
    // One routine per earned star, all started now and told apart by their wait: stars 0, 1 and 2
    // begin at 0, 0.25 and 0.5 s. A fill takes 0.25 s, so each star lands as the next one begins.
    // Stars beyond the length of allStars are left out.
    if (static_cast<int>(i) < starsEarned) StartCoroutine(FillStar(0.25f, static_cast<int>(i)));
  }
}

engine::Routine PopupsHandler::FillStar(float step, int index) {
  co_await engine::WaitForSeconds{step * static_cast<float>(index)};
  // Counted before the null check, so a missing star object still counts as filled.
  currentStar += 1;
  // index is not checked against the list; SetStars passes only positions inside it.
  engine::GameObject* star = allStars[static_cast<std::size_t>(index)];
  if (!star) co_return;
  star->SetActive(true);
  // Starts at four times the star's own scale and shrinks into place. The sound waits for the
  // landing, and index + 1 turns the zero-based position into the star number.
  engine::Tween::ScaleFrom(star, {.from = star->transform().localScale() * 4.0f,
                                  .time = 0.25f,
                                  .ease = engine::EaseType::easeOutBack,
                                  .decoration = true,
                                  .onComplete = [this, index] { PlayStarFillSound(index + 1); }});
}

void PopupsHandler::PlayStarFillSound(int star) {
  GamePlayManager* run = GamePlayManager::Instance;
  if (!run || !run->starFillSound) return;
  if (star == 1) {
    run->starFillSound->SetClip(run->starSound1);
  } else if (star == 2) {
    run->starFillSound->SetClip(run->starSound2);
  } else if (star == 3) {
    run->starFillSound->SetClip(run->starSound3);
  }
  run->starFillSound->Play();
}

// Gives Next, a reserved place and the double button a random slot each, in that order. With slots
// 1, 2 and 3, if Next draws 2 and the reserved place draws 1, the double button is redrawn until
// it gets 3. The double button's pulse is off while it is moved and scaled.
void PopupsHandler::ArrangeLCBtns() {
  if (btnPos.empty()) return;
  SetPunch(levelComplete_DoubleRewardBtn, false);

  // Relies on Range leaving out its upper bound, so that the index stays below the size of the
  // list; the empty list was turned away above.
  auto draw = [this] { return btnPos[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(btnPos.size())))]; };
  // A list without enough different slots could never satisfy the redraws below.
  int distinct = 0;
  // Counts a value only at its first appearance, so {1, 1, 2} gives 2.
  for (std::size_t i = 0; i < btnPos.size(); ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < i; ++j) seen = seen || btnPos[j] == btnPos[i];
    if (!seen) ++distinct;
  }
  nextBtnPlacement = draw();
  reservedBtnPlacement = draw();
  while (distinct >= 2 && reservedBtnPlacement == nextBtnPlacement) reservedBtnPlacement = draw();
  doubleBtnPlacement = draw();
  // Needs three different slots, since two may already be taken. With fewer, the first draw stands
  // and the double button may share a slot.
  while (distinct >= 3 && (doubleBtnPlacement == nextBtnPlacement || doubleBtnPlacement == reservedBtnPlacement)) {
    doubleBtnPlacement = draw();
  }

  if (engine::GameObject* next = levelComplete_NextBtn) {
    // Slot numbers 1 to 3 stand for pos1 to pos3; any other number in btnPos leaves the button
    // where it is. Only the middle slot enlarges Next.
    if (nextBtnPlacement == 3) {
      next->transform().SetLocalPosition(pos3);
      next->transform().SetLocalScale(engine::Vector3::one() * 1.2f);
    } else if (nextBtnPlacement == 2) {
      next->transform().SetLocalPosition(pos2);
    } else if (nextBtnPlacement == 1) {
      next->transform().SetLocalPosition(pos1);
    }
  }
  if (engine::GameObject* twice = levelComplete_DoubleRewardBtn) {
    if (doubleBtnPlacement == 3) {
      twice->transform().SetLocalPosition(pos3);
    } else if (doubleBtnPlacement == 2 || doubleBtnPlacement == 1) {
      // slot is a reference, so the new height is stored in pos1 or pos2 itself and holds for
      // later placements by this manager. Next has been placed already, at the height the slot had
      // before.
      engine::Vector3& slot = doubleBtnPlacement == 2 ? pos2 : pos1;
      slot.y = -43.0f;
      twice->transform().SetLocalPosition(slot);
      twice->transform().SetLocalScale(engine::Vector3::one() * 0.6f);
    }
  }
  SetPunch(levelComplete_DoubleRewardBtn, true);
}

void PopupsHandler::CheckLevelUP() {
  if (!LevelUpHandler::LevelUpOwed()) return;
  // Goes through the queue, so it waits when another popup is up. An owed level-up can be asked
  // for from several places without showing twice at once.
  ShowPopup(levelUpPopup);
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMoreGamesSideOff();
}

engine::Routine PopupsHandler::ShowStampAnimation(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The run is looked up after the wait, as it may have gone in the meantime.
  if (GamePlayManager* run = GamePlayManager::Instance; run && run->highScoreSound) run->highScoreSound->Play();
}

void PopupsHandler::ShowKeysOpen() {
  // Keys take precedence: when the lockers open, the gift box is not considered for this
  // completion.
  if (rules::OpensLockers(StaticClass::KeysCollected())) {
    ShowPopup(keysOpenPopup);
    return;
  }
  const bool online = PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
  // Uses the level just completed, because LevelsUnlocked has already moved on. Without the hub
  // the player counts as offline.
  if (rules::OffersGiftBox(online, StaticClass::currentLevelCompleted)) ShowPopup(giftPopup);
}

void PopupsHandler::ShowRateAndSharePopups() {
  if (RatePopHandler::Instance) RatePopHandler::Instance->ShowRatePopUp(StaticClass::LevelFailCount);
  // The share prompt is a dialog of the device, drawn over everything: it waits its turn too.
  const int completions = StaticClass::LevelFailCount;
  // The count is captured by value because the step may run much later, once the popups ahead of
  // it have closed.
  AfterPopups([completions] {
    if (PluginManager::Instance) PluginManager::Instance->ShowSharePopUp(completions);
  });
}

void PopupsHandler::ShowRewardTrainPopup() {
  if (LockStatus(2) == 0) ShowPopup(rewardTrainPopup);
}

void PopupsHandler::KeepBestDistance() {
  const GamePlayManager* run = GamePlayManager::Instance;
  const int distance = run ? run->state().distanceCount : 0;
  // The key is also written when it is missing and the distance is 0, so a stored value exists
  // after the first result page. With 500 stored, a run of 420 changes nothing.
  if (!engine::Settings::HasKey(StaticClass::TopDistance) || StoredInt(StaticClass::TopDistance) < distance) {
    engine::Settings::SetInt(StaticClass::TopDistance, distance);
  }
}

void PopupsHandler::ScorePushAndUnlockAchievements() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  hub->PushScoreToLeaderboard(GPGSIds::leaderboard_best_score, StoredInt(StaticClass::TopDistance));
  // The played count and the owned trains come from storage, while the distance is that of the
  // current run and not the stored best.
  const rules::AchievementProgress progress{
      .playedCount = StoredInt(StaticClass::PlayedCount),
      .train1Owned = LockStatus(1) == 1,
      .train2Owned = LockStatus(2) == 1,
      .train3Owned = LockStatus(3) == 1,
      .distance = GamePlayManager::Instance ? GamePlayManager::Instance->state().distanceCount : 0,
  };
  // Nothing here remembers which achievements were sent, so one that still holds is sent again on
  // the next result page.
  for (const char* id : rules::AchievementsReached(progress)) hub->UnlockAchievment(id);
}

// With 120 gold in the run and a multiplier of 3, the label counts from 120 to 360, while AddGold
// gets only what goes beyond the 120 already paid.
void PopupsHandler::MultipliedRewardSuccess(int multiplier, engine::GameObject* button) {
  const int gold = GamePlayManager::Instance ? GamePlayManager::Instance->state().GoldCount : 0;
  // The old amount is saved before currentEarnedGold takes the multiplied one, from which the
  // count-down after Next will start.
  previousReward = currentEarnedGold;
  currentEarnedGold = targetReward = multiplier * gold;
  // The button goes away once its reward is granted, so the same page cannot offer it again.
  Show(button, false);
  CountGold(*this, previousReward, targetReward, 0.5f, [this](int value) { CurrentValueUpdateText(value); });
  // The run's gold was paid once already when the page opened.
  StaticClass::AddGold(rules::MultipliedRewardExtra(multiplier, gold), true);
}

void PopupsHandler::DoubleRewardSuccess() { MultipliedRewardSuccess(2, levelComplete_DoubleRewardBtn); }

void PopupsHandler::ThribleRewardSuccess() { MultipliedRewardSuccess(3, levelComplete_ThribleRewardBtn); }

void PopupsHandler::CurrentValueUpdateText(int value) { SetText(levelComplete_Gold_Text, value); }

void PopupsHandler::CurrentUpdateText(int value) { SetText(levelComplete_Gold_Text, value); }

void PopupsHandler::ShowLoadingPage() {
  // The loading page belongs to the run manager, so without one nothing is loaded. sceneNameToLoad
  // must be set before the call.
  if (GamePlayManager::Instance) Show(GamePlayManager::Instance->loadingPage, true);
}

void PopupsHandler::LevelComplete_Next_Click() {
  // Hidden at once, so that a second press during the count-down cannot start another load.
  Show(levelComplete_NextBtn, false);
  Show(levelComplete_DoubleRewardBtn, false);
  CountGold(*this, currentEarnedGold, 0, 0.75f, [this](int value) { CurrentUpdateText(value); });
  CancelTimedFollowUps();
  // The count-down takes 0.75 s, so the label has reached 0 a tenth of a second before the load
  // starts.
  Invoke("LoadNextDelay", 0.85f, [this] { LoadNextDelay(); });
}

void PopupsHandler::CancelTimedFollowUps() {
  // Pending calls are found by name, so these strings must match the ones given to Invoke in
  // ShowLevelComplete.
  CancelInvoke("ShowKeysOpen");
  CancelInvoke("ShowRateAndSharePopups");
}

void PopupsHandler::LoadNextDelay() {
  StaticClass::sceneNameToLoad = StaticClass::GamePlayScene;
  ShowLoadingPage();
  // Asked for after each press of Next, without the one-in-three count that LeaveResultPage
  // applies.
  if (PluginManager::Instance) PluginManager::Instance->ShowLevelCompletedInterstitialAd();
  ShowMiniBanner(false);
  Report("LC_page_continue");
}

void PopupsHandler::LeaveResultPage(const std::string& scene, bool interstitial, bool levelFailed) {
  CancelTimedFollowUps();
  // The count was raised when the page opened and is not changed here: the third and sixth result
  // pages qualify, the fourth and fifth do not.
  if (PluginManager* hub = PluginManager::Instance; hub && interstitial && StaticClass::adShowPlacementCount % 3 == 0) {
    if (levelFailed) {
      hub->ShowLevelFailedInterstitialAd();
    } else {
      hub->ShowLevelCompletedInterstitialAd();
    }
  }
  StaticClass::sceneNameToLoad = scene;
  ShowLoadingPage();
  ShowMiniBanner(false);
}

void PopupsHandler::LevelComplete_Share_Click() {
  ShareToSocial();
  Report("LC_page_share");
}

void PopupsHandler::LevelComplete_MoreGames_Click() {
  if (PluginManager::Instance) PluginManager::Instance->MoreGames();
  Report("LC_page_mg");
}

void PopupsHandler::LevelComplete_FreeGold_Click() {
  ShowRewardedVideo(RewardType_Korvane::Coins);
  Report("LC_page_freegold");
}

void PopupsHandler::LevelComplete_2XGold_Click() {
  ShowRewardedVideo(RewardType_Korvane::DoubleReward);
  Report("LC_page_2xreward");
}

void PopupsHandler::LevelComplete_3XGold_Click() {
  ShowRewardedVideo(RewardType_Korvane::ThribleReward);
  Report("LC_page_3xreward");
}

void PopupsHandler::LevelComplete_TrainSelection_Click() {
  LeaveResultPage("UpgradeScene", true, false);
  Report("LC_page_upgrade_train");
}

void PopupsHandler::LevelComplete_Home_Click() {
  LeaveResultPage(StaticClass::MenuScene, true, false);
  Report("LC_page_home");
}

// ---------------------------------------------------------------------------------------------
// Level fail page
// ---------------------------------------------------------------------------------------------

void PopupsHandler::ShowLevelFailPopup() {
  StaticClass::adShowPlacementCount += 1;
  engine::Settings::SetInt(StaticClass::PlayedCount, StoredInt(StaticClass::PlayedCount) + 1);
  // Must come before the fail page is shown, since that page is among those it hides.
  OffAllGamePopups();
  Show(levelFailPage, true);
  AnimateButtonsIn(levelFailAllBtns);
  GamePlayManager* run = GamePlayManager::Instance;
  // Paid as collected, without the completion rule that ShowLevelComplete applies to the run's
  // gold.
  const int gold = run ? run->state().GoldCount : 0;
  SetText(levelFail_Gold_Text, gold);
  StaticClass::AddGold(gold, false);
  // Read after the run's gold was added, so the total shown already includes it.
  SetText(levelFail_TotalGold_Text, StaticClass::GetTotalGold());
  KeepBestDistance();
  if (levelFail_2XBtn) {
    if (auto* button = levelFail_2XBtn->GetComponent<engine::Button>()) button->SetInteractable(true);
  }
  // Needs the best distance stored just above, as that is the score it pushes.
  ScorePushAndUnlockAchievements();
  ShowMiniBanner(true);
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMenuAdIcon();
  Report("LF_page_L_" + std::to_string(StaticClass::LevelsUnlocked()));
}

void PopupsHandler::LevelFail_Retry_Click() {
  // A free ride ends with this scene, so a retry after one goes to UpgradeScene instead of
  // straight into another run.
  LeaveResultPage(StaticClass::usedFreeRide ? "UpgradeScene" : StaticClass::GamePlayScene, true, true);
  Report("LF_page_retry");
}

void PopupsHandler::LevelFail_Share_Click() {
  ShareToSocial();
  Report("LF_page_share");
}

void PopupsHandler::LevelFail_MoreGames_Click() {
  if (PluginManager::Instance) PluginManager::Instance->MoreGames();
  Report("LF_page_mg");
}

void PopupsHandler::LevelFail_FreeGold_Click() {
  ShowRewardedVideo(RewardType_Korvane::Coins);
  Report("LF_page_freegold");
}

void PopupsHandler::LevelFail_2XGold_Click() {
  ShowRewardedVideo(RewardType_Korvane::DoubleReward);
  Report("LF_page_2xgold");
}

void PopupsHandler::LevelFail_DoubleReward_Click() {
  ShowRewardedVideo(RewardType_Korvane::DoubleReward);
  Report("LF_page_2xreward");
}

void PopupsHandler::LevelFail_TrainSelection_Click() {
  // The one exit from the fail page that asks for no interstitial.
  LeaveResultPage("UpgradeScene", false, true);
  Report("LF_page_upgrade");
}

void PopupsHandler::LevelFail_Home_Click() {
  LeaveResultPage(StaticClass::MenuScene, true, true);
  Report("LF_page_home");
}

// ---------------------------------------------------------------------------------------------
// Run controls
// ---------------------------------------------------------------------------------------------

void PopupsHandler::ShowRevivePopup() { Show(revivePopup, true); }

void PopupsHandler::ShowSpecialPassengerText(engine::GameObject* item) { Show(item, true); }

void PopupsHandler::TutorialDriveClick() {
  StaticClass::canSpawnPaths = true;
  // Stored before the reload, because Start of the next scene reads it to tell a tutorial from a
  // normal run.
  StaticClass::SetTutorialCompleted(StoredFlag::kTrue);
  StaticClass::sceneNameToLoad = StaticClass::GamePlayScene;
  ShowLoadingPage();
  // Attempts made during the tutorial must not count towards the stars of the first level.
  StaticClass::currentLevelPlayedCount = 0;
  Report("tutorial_page_drive");
}

void PopupsHandler::ShowSoundState() {
  engine::Image* image = soundBtn ? soundBtn->GetComponent<engine::Image>() : nullptr;
  const std::size_t index = StaticClass::SoundOn() ? 0 : 1;
  if (image && index < soundOnOffTextures.size()) image->SetSprite(soundOnOffTextures[index]);
}

void PopupsHandler::Pause_Click() {
  ShowSoundState();
  GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return;

  // startGame decides the direction: set means a moving run that is to be paused, clear means a
  // stopped one that is to be resumed.
  if (run->state().startGame) {
    run->Pause();
    if (pausePageBG) {
      engine::Tween::ScaleTo(pausePageBG, {.to = {1.0f, 1.0f, 1.0f},
                                           .axes = engine::Axes::y,
                                           .time = 0.05f,
                                           .ease = engine::EaseType::linear,
                                           .decoration = true});
    }
    for (std::size_t i = 0; i < pausePageBtns.size(); ++i) {
      if (!pausePageBtns[i]) continue;
      // Presses are refused while the page opens; TimeScaleHandling accepts them again once time
      // has stopped.
      if (engine::Button* button = FirstChildButton(pausePageBtns[i])) button->SetInteractable(false);
      // Button i is in place after i × 0.1 + 0.1 s, so a fifth button finishes just as the
      // half-second call to TimeScaleHandling is due.
      engine::Tween::ScaleTo(pausePageBtns[i], {.to = engine::Vector3::one(),
                                                .time = 0.1f,
                                                .delay = static_cast<float>(i) * 0.1f,
                                                .ease = engine::EaseType::easeOutBack,
                                                .decoration = true});
    }
    if (run->gamePlayBgsound) run->gamePlayBgsound->Stop();
    // The list is kept so that resuming shows exactly the objects that were hidden here.
    allObstacles = engine::GameObject::FindGameObjectsWithTag(tag::Barracades);
    ShowAll(allObstacles, false);
    if (run->boosterUI && run->boosterUI->activeSelf()) run->boosterUI->SetActive(false);
    if (run->magnetUI && run->magnetUI->activeSelf()) run->magnetUI->SetActive(false);
    // Time is stopped by a later call instead of here, which leaves the page half a second to
    // open.
    Invoke("TimeScaleHandling", 0.5f, [this] { TimeScaleHandling(); });
    Report("pause_page");
    return;
  }

  // A resume within half a second of the press must not let the pending stop land afterwards.
  CancelInvoke("TimeScaleHandling");
  // Undoes the zero scale set by TimeScaleHandling; without it the resumed run would stand still.
  engine::Time::SetTimeScale(1.0f);
  run->Resume();
  if (pausePageBG) {
    engine::Tween::ScaleTo(pausePageBG, {.to = {0.0f, 0.0f, 0.0f},
                                         .axes = engine::Axes::y,
                                         .time = 0.05f,
                                         .ease = engine::EaseType::linear,
                                         .decoration = true});
  }
  for (std::size_t i = 0; i < pausePageBtns.size(); ++i) {
    if (!pausePageBtns[i]) continue;
    engine::Tween::ScaleTo(pausePageBtns[i], {.to = engine::Vector3::zero(),
                                              .time = 0.1f,
                                              .delay = static_cast<float>(i) * 0.1f,
                                              .ease = engine::EaseType::easeOutBack,
                                              .decoration = true});
  }
  // The sound may have been switched off on the pause page, so the setting is read again before
  // the music restarts.
  if (StaticClass::SoundOn() && run->gamePlayBgsound) run->gamePlayBgsound->Play();
  ShowAll(allObstacles, true);
  // Restored from the run's own state and not from what was hidden, so an effect that is not
  // active stays off the screen.
  if (run->state().inBoosterState) Show(run->boosterUI, true);
  if (run->state().inMagnetState) Show(run->magnetUI, true);
  Report("pause_page_close");
}

void PopupsHandler::TimeScaleHandling() {
  engine::Time::SetTimeScale(0.0f);
  // FirstChildButton accepts null and childless holders, so gaps in the list need no test here.
  for (engine::GameObject* holder : pausePageBtns) {
    if (engine::Button* button = FirstChildButton(holder)) button->SetInteractable(true);
  }
}

void PopupsHandler::ReloadRun() {
  // The pause page has stopped time, and the zero scale would otherwise carry on into the reload.
  // Clearing usedRevive as well lets the new run start with its revive unspent.
  engine::Time::SetTimeScale(1.0f);
  StaticClass::usedRevive = false;
  StaticClass::sceneNameToLoad = StaticClass::GamePlayScene;
  ShowLoadingPage();
}

void PopupsHandler::Pause_Retry_Click() {
  ReloadRun();
  Report("pause_page_retry");
}

// From level 4 on the reloaded run scene opens on its menu page, so exiting is a reload too.
void PopupsHandler::Pause_Exit_Click() {
  ReloadRun();
  Report("pause_page_exit");
}

void PopupsHandler::Pause_SoundOnOff_Click() {
  StaticClass::ToggleSoundStatus();
  // Called after the toggle, so the icon shows the new setting.
  ShowSoundState();
  Report("pause_page_sound");
}

void PopupsHandler::Horn_Click() {
  if (hornBtn) {
    engine::Tween::PunchScale(hornBtn, {.amount = {1.1f, 1.2f, 1.3f},
                                        .time = 0.25f,
                                        .ease = engine::EaseType::easeInOutBack});
  }
  Report("horn");
}

void PopupsHandler::GamePlay_FreeGold_Click() {
  const GamePlayManager* run = GamePlayManager::Instance;
  // Only a moving run is paused: Pause_Click would resume one that is already stopped, and it
  // would then go on behind the video.
  if (run && run->state().startGame) Pause_Click();
  ShowRewardedVideo(RewardType_Korvane::Coins);
}

// ---------------------------------------------------------------------------------------------
// In-scene menu
// ---------------------------------------------------------------------------------------------

void PopupsHandler::MenuStartClick() {
  // Counts one attempt at the current level; SetStars rates the completion by this number and sets
  // it back to 0.
  StaticClass::currentLevelPlayedCount += 1;
  Show(menuPage, false);
  Show(gamePlayPage, true);
  GamePlayManager* run = GamePlayManager::Instance;
  if (run) {
    const TrainMovement* placed =
        run->state().currentTrain ? run->state().currentTrain->GetComponentInChildren<TrainMovement>(true) : nullptr;
    // trainID counts from 1 and currentSelectedTrain from 0, so selection 0 matches trainID 1. The
    // train is replaced when the player has chosen another one since it was placed, or when none
    // is found.
    if (!placed || placed->trainID != StaticClass::currentSelectedTrain + 1) {
      run->DestroyOldTrain();
      run->SpawnTrain();
    }
    const bool bonus = StaticClass::inBonusLevel;
    // The music stops before its clip is exchanged and starts again afterwards, so bonus levels
    // begin with their own track.
    if (run->gamePlayBgsound) run->gamePlayBgsound->Stop();
    Show(mTextBonusLevel, bonus);
    if (run->gamePlayBgsound) run->gamePlayBgsound->SetClip(bonus ? run->gamePlayBonusBG : run->gamePlayBG);
    if (run->coinSound) run->coinSound->SetClip(bonus ? run->coinClipGoldPassenger : run->coinClipPassenger);
    if (run->gamePlayBgsound) run->gamePlayBgsound->Play();
  }
  Report("menu_page_play");
}

void PopupsHandler::MenuSettingsClick() {
  Show(settingsPage, true);
  Show(menuPage, false);
}

void PopupsHandler::MenuUpgradeClick() {
  // Opens the selection page inside this scene, unlike the result pages, which load UpgradeScene.
  Show(trainSelectionPage, true);
  Show(menuPage, false);
  Report("menu_page_upgrade");
}

void PopupsHandler::MenuBackClick() {
  StaticClass::sceneNameToLoad = StaticClass::MenuScene;
  ShowLoadingPage();
}
