/*
 * Counts a run in: showing the object restores its scale, hides the control buttons and starts a
 * coroutine that pops the images in turn. When the coroutine ends, it starts the driving, shrinks
 * the object and reveals the buttons that suit the run.
 */
#include "run/effects/IntroCountDown.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "run/GamePlayManager.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

// Has to be read before the first count-down ends, since that sets the scale to zero.
void IntroCountDown::Awake() { ownScale_ = transform().localScale(); }

void IntroCountDown::OnEnable() {
  // The last count-down shrank the object away; showing it again must show it whole.
  transform().SetLocalScale(ownScale_);
  for (engine::GameObject* button : gamePlayBtns) {
    if (button) button->SetActive(false);
  }
  for (engine::GameObject* image : countDownText) {
    if (image) image->transform().SetLocalScale(engine::Vector3::zero());
  }
  StartCoroutine(CountDown(0.35f));
}

engine::Routine IntroCountDown::CountDown(float stepDelay) {
  for (std::size_t k = 0; k < countDownText.size(); ++k) {
    if (k > 0 && countDownText[k - 1]) countDownText[k - 1]->transform().SetLocalScale(engine::Vector3::zero());
    if (countDownText[k]) {
      engine::Tween::ScaleTo(countDownText[k], {.to = engine::Vector3::one(),
                                                .time = 0.25f,
                                                .ease = engine::EaseType::easeInOutBack,
                                                .decoration = true});
    }
    // The pop takes 0.25 s of the 0.35 s step, so each image stands at full size for about 0.1 s.
    co_await engine::WaitForSeconds{stepDelay};
  }
  // The loop clears just the image before the current one, so the last is cleared here. The empty
  // check comes first because back() needs an element.
  if (!countDownText.empty() && countDownText.back()) {
    countDownText.back()->transform().SetLocalScale(engine::Vector3::zero());
  }
  // The train moves and taps count from now on.
  if (GamePlayManager::Instance) GamePlayManager::Instance->StartDriving();
  transform().SetLocalScale(engine::Vector3::zero());
  ShowButtons();
}

void IntroCountDown::ShowButtons() {
  const bool tutorialRun = StoredFlag::IsFalse(StaticClass::TutorialCompleted());
  for (std::size_t i = 0; i < gamePlayBtns.size(); ++i) {
    if (gamePlayBtns[i]) gamePlayBtns[i]->SetActive(!tutorialRun || i == 2);
  }
  // Comes after the loop because it overrides it: with LevelsUnlocked() at 3 button 1 is hidden
  // again, with 4 outside a bonus level it keeps the loop's choice.
  if (gamePlayBtns.size() > 1 && gamePlayBtns[1] &&
      (StaticClass::LevelsUnlocked() < 4 || StaticClass::inBonusLevel)) {
    gamePlayBtns[1]->SetActive(false);
  }
}
