/*
 * Checks the countdown shown before a run by stepping the engine by hand and reading image scales,
 * button visibility and the run's startGame flag. The fixture builds a run manager and an inactive
 * countdown with three buttons and four images. Each test sets the StaticClass fields it needs
 * first, then activates the object, which starts the sequence. Simulated time then adds up across
 * the Seconds calls, so every expectation depends on the steps before it.
 */
#include "run/effects/IntroCountDown.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "run/effects/RunSceneFixture.h"

namespace {

class IntroCountDownTest : public run_test::RunSceneTest {
 protected:
  // The base SetUp comes first because it resets the process-wide fields and adds the tween
  // system. Deactivating the object inside Build keeps the countdown from running until a test
  // activates it.
  void SetUp() override {
    RunSceneTest::SetUp();
    run_ = MakeRunManager();
    Build([&] {
      engine::GameObject* object = engine::GameObject::Create("IntroCountDown");
      countDown_ = object->AddComponent<IntroCountDown>();
      // The order fixes the meaning of every three-value array below: horn, free gold, pause.
      for (const char* name : {"Horn", "FreeGold", "Pause"}) {
        countDown_->gamePlayBtns.push_back(engine::GameObject::Create(name, &object->transform()));
      }
      for (const char* name : {"3", "2", "1", "GO"}) {
        countDown_->countDownText.push_back(engine::GameObject::Create(name, &object->transform()));
      }
      object->SetActive(false);
    });
  }

  // Index 0 is the "3" image and index 3 is "GO". Only x is read, as a sign of whether the image
  // is popped up (1) or gone (0).
  float ScaleOf(int image) const { return countDown_->countDownText[static_cast<std::size_t>(image)]->transform().localScale().x; }
  std::array<bool, 3> ButtonsShown() const {
    return {countDown_->gamePlayBtns[0]->activeSelf(), countDown_->gamePlayBtns[1]->activeSelf(),
            countDown_->gamePlayBtns[2]->activeSelf()};
  }

  GamePlayManager* run_ = nullptr;
  IntroCountDown* countDown_ = nullptr;
};

TEST_F(IntroCountDownTest, PopsTheImagesInTurnAndStartsTheTrainAfterOnePointFourSeconds) {
  StaticClass::SetTutorialCompleted("true");
  StaticClass::SetLevelsUnlocked(5);
  countDown_->gameObject().SetActive(true);
  EXPECT_EQ(ButtonsShown(), (std::array<bool, 3>{false, false, false}));

  sim_.Seconds(0.3f);
  EXPECT_NEAR(ScaleOf(0), 1.0f, 1e-4f);
  EXPECT_EQ(ScaleOf(1), 0.0f);
  sim_.Seconds(0.35f);  // 0.65 s: the second image is up, the first gone
  EXPECT_EQ(ScaleOf(0), 0.0f);
  EXPECT_NEAR(ScaleOf(1), 1.0f, 1e-4f);
  EXPECT_EQ(ScaleOf(2), 0.0f);

  // 0.3 + 0.35 + 0.68 gives 1.33 s, just short of the 1.4 s start. The next step of 0.1 s crosses
  // it, so the two checks bracket the moment.
  sim_.Seconds(0.68f);  // 1.33 s
  EXPECT_FALSE(run_->state().startGame);
  EXPECT_EQ(ButtonsShown(), (std::array<bool, 3>{false, false, false}));

  sim_.Seconds(0.1f);  // 1.43 s
  EXPECT_TRUE(run_->state().startGame);
  EXPECT_EQ(ScaleOf(3), 0.0f);
  EXPECT_EQ(countDown_->transform().localScale(), engine::Vector3::zero());
  EXPECT_EQ(ButtonsShown(), (std::array<bool, 3>{true, true, true}));
}

TEST_F(IntroCountDownTest, ButtonsShownAtTheEndFollowTutorialLevelAndBonus) {
  struct Case {
    const char* tutorialCompleted;
    int level;
    bool bonus;
    std::array<bool, 3> shown;
  };
  // Rows one and two differ only in level, which puts the free gold button's threshold between 3
  // and 4. Row three shows that a bonus level hides it even at level 10. The last row also loses
  // the horn, while pause is shown in all four.
  const Case cases[] = {
      {"true", 4, false, {true, true, true}},
      {"true", 3, false, {true, false, true}},
      {"true", 10, true, {true, false, true}},
      {"false", 1, false, {false, false, true}},
  };
  for (const Case& c : cases) {
    StaticClass::SetTutorialCompleted(c.tutorialCompleted);
    StaticClass::SetLevelsUnlocked(c.level);
    StaticClass::inBonusLevel = c.bonus;
    countDown_->gameObject().SetActive(true);
    sim_.Seconds(1.5f);
    EXPECT_EQ(ButtonsShown(), c.shown) << c.tutorialCompleted << " level " << c.level;
    // The rows share one countdown, so it must be switched off for the next SetActive(true) to
    // start it again.
    countDown_->gameObject().SetActive(false);
  }
}

TEST_F(IntroCountDownTest, ShownAgainItIsWholeAndCountsDownOnceMore) {
  StaticClass::SetTutorialCompleted("true");
  countDown_->gameObject().SetActive(true);
  sim_.Seconds(1.5f);
  countDown_->gameObject().SetActive(false);
  // The first countdown set this flag. Left true, it would fail the check at 1.3 s below.
  run_->mutableState().startGame = false;

  countDown_->gameObject().SetActive(true);
  // The first run ended with the object scaled to zero, so full size is expected on activation,
  // before any time is stepped.
  EXPECT_EQ(countDown_->transform().localScale(), engine::Vector3::one());
  sim_.Seconds(1.3f);
  EXPECT_FALSE(run_->state().startGame);
  sim_.Seconds(0.2f);
  EXPECT_TRUE(run_->state().startGame);
}

}  // namespace
