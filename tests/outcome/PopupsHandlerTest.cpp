#include "outcome/PopupsHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "content/pages/GamePlayPages.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "run/TrainMovement.h"
#include "run/effects/RunSceneFixture.h"

namespace {

/// The run scene's pages as the content builds them, with a run manager holding its share.
class PopupsHandlerTest : public run_test::RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    engine::Settings::SetInt("DOB_popup", 1);
    StaticClass::SetTutorialCompleted("true");
  }

  void MakeScene() {
    run_ = MakeRunManager();
    Build([&] { pages_ = content::BuildGamePlayPages(); });
    run_->loadingPage = pages_.loadingPage;
    run_->boosterUI = pages_.boosterUI;
    run_->magnetUI = pages_.magnetUI;
    run_->gamePlayBgsound =
        engine::GameObject::Create("Music", &run_->transform())->AddComponent<engine::AudioSource>();
    run_->gamePlayBgsound->SetClip({.name = "music", .length = 60.0f});
    sim_.Frames(1);
    handler_ = pages_.popupsHandler;
  }

  GamePlayManager* run_ = nullptr;
  content::GamePlayPages pages_;
  PopupsHandler* handler_ = nullptr;
};

TEST_F(PopupsHandlerTest, BeforeTheFirstFrameItOpensTheAgePageTheGameOrTheMenu) {
  struct Case {
    int dob;
    const char* tutorialCompleted;
    int level;
    const char* expected;
  };
  const Case cases[] = {
      {0, "true", 5, "DOBpage_UI"},
      {1, "false", 1, "GamePlayPage"},
      {1, "true", 4, "MenuPage"},
      {1, "true", 3, "GamePlayPage"},
  };
  for (const Case& c : cases) {
    engine::Settings::SetInt("DOB_popup", c.dob);
    StaticClass::SetTutorialCompleted(c.tutorialCompleted);
    StaticClass::SetLevelsUnlocked(c.level);
    MakeScene();
    EXPECT_EQ(PopupsHandler::Instance, handler_);
    for (engine::GameObject* page : {pages_.DOBpage_UI, pages_.gamePlayPage, pages_.menuPage, pages_.levelCompletePage,
                                     pages_.revivePopup, pages_.loadingPage}) {
      EXPECT_EQ(page->activeSelf(), page->name() == c.expected) << page->name() << " for " << c.expected;
    }
    for (engine::GameObject* effect : pages_.winEffects) EXPECT_FALSE(effect->activeSelf());
    engine::Destroy(pages_.canvas);
    engine::Destroy(&run_->gameObject());
    sim_.Frames(1);
  }
}

TEST_F(PopupsHandlerTest, SoundIsStoredOnWhenMissingAndKeptOtherwise) {
  MakeScene();
  EXPECT_EQ(engine::Settings::GetString("SoundStatus"), "true");
  engine::Destroy(pages_.canvas);
  sim_.Frames(1);

  engine::Settings::SetString("SoundStatus", "false");
  Build([&] { content::BuildGamePlayPages(); });
  EXPECT_EQ(engine::Settings::GetString("SoundStatus"), "false");
}

TEST_F(PopupsHandlerTest, LevelCompleteCountsTheRunAndSwapsTheOverlayForTheCompletePage) {
  engine::Settings::SetInt("PlayedCount", 4);
  MakeScene();
  ASSERT_TRUE(pages_.gamePlayPage->activeSelf());
  handler_->ShowLevelComplete();
  EXPECT_EQ(StaticClass::adShowPlacementCount, 1);
  EXPECT_EQ(StaticClass::LevelFailCount, 1);
  EXPECT_EQ(engine::Settings::GetInt("PlayedCount"), 5);
  EXPECT_FALSE(pages_.gamePlayPage->activeSelf());
  EXPECT_TRUE(pages_.levelCompletePage->activeSelf());
  for (engine::GameObject* effect : pages_.winEffects) EXPECT_TRUE(effect->activeSelf());
}

TEST_F(PopupsHandlerTest, DrivingOutOfTheTutorialStoresItDoneAndReloadsTheRunScene) {
  sim_.engine().RegisterScene({"GamePlayScene", 4, [] { engine::GameObject::Create("FreshRun"); }});
  StaticClass::SetTutorialCompleted("false");
  StaticClass::currentLevelPlayedCount = 2;
  MakeScene();

  handler_->TutorialDriveClick();
  EXPECT_EQ(StaticClass::TutorialCompleted(), "true");
  EXPECT_TRUE(StaticClass::canSpawnPaths);
  EXPECT_EQ(StaticClass::currentLevelPlayedCount, 0);
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
  EXPECT_TRUE(pages_.loadingPage->activeSelf());

  sim_.Frames(6);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GamePlayScene");
  EXPECT_NE(engine::GameObject::Find("FreshRun"), nullptr);
}

TEST_F(PopupsHandlerTest, PauseHidesObstaclesAndStopsTimeAfterHalfASecondAndResumeUndoesIt) {
  MakeScene();
  engine::GameObject* obstacle = engine::GameObject::Create("Obstacle");
  obstacle->SetTag("Barracades");
  run_->startGame = true;
  run_->inBoosterState = true;
  pages_.boosterUI->SetActive(true);
  run_->gamePlayBgsound->Play();

  handler_->Pause_Click();
  EXPECT_FALSE(run_->startGame);
  EXPECT_TRUE(run_->inPauseState);
  EXPECT_FALSE(obstacle->activeSelf());
  EXPECT_FALSE(pages_.boosterUI->activeSelf());
  EXPECT_FALSE(run_->gamePlayBgsound->isPlaying());
  auto firstButton = [&](int i) {
    return handler_->pausePageBtns[static_cast<std::size_t>(i)]->transform().GetChild(0)->gameObject().GetComponent<engine::Button>();
  };
  EXPECT_FALSE(firstButton(0)->interactable());

  sim_.Seconds(0.4f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  sim_.Seconds(0.15f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(firstButton(i)->interactable());
  EXPECT_NEAR(handler_->pausePageBG->transform().localScale().y, 1.0f, 1e-4f);

  handler_->Pause_Click();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(run_->startGame);
  EXPECT_FALSE(run_->inPauseState);
  EXPECT_TRUE(obstacle->activeSelf());
  EXPECT_TRUE(pages_.boosterUI->activeSelf());
  EXPECT_FALSE(pages_.magnetUI->activeSelf());
  EXPECT_TRUE(run_->gamePlayBgsound->isPlaying());
  sim_.Seconds(0.5f);
  EXPECT_NEAR(handler_->pausePageBG->transform().localScale().y, 0.0f, 1e-4f);
}

TEST_F(PopupsHandlerTest, SoundSwitchedOffWhilePausedStaysOffAfterResume) {
  MakeScene();
  run_->startGame = true;
  handler_->Pause_Click();
  handler_->Pause_SoundOnOff_Click();
  EXPECT_EQ(engine::Settings::GetString("SoundStatus"), "false");
  EXPECT_TRUE(audio_->allPaused());

  handler_->Pause_Click();
  EXPECT_FALSE(run_->gamePlayBgsound->isPlaying());
  EXPECT_TRUE(audio_->allPaused());
}

TEST_F(PopupsHandlerTest, MenuStartOpensTheRunPageWhoseCountDownStartsTheTrain) {
  StaticClass::SetLevelsUnlocked(10);
  StaticClass::inBonusLevel = true;
  MakeScene();
  ASSERT_TRUE(pages_.menuPage->activeSelf());
  ASSERT_FALSE(run_->startGame);

  handler_->MenuStartClick();
  EXPECT_EQ(StaticClass::currentLevelPlayedCount, 1);
  EXPECT_FALSE(pages_.menuPage->activeSelf());
  EXPECT_TRUE(pages_.gamePlayPage->activeSelf());
  EXPECT_TRUE(pages_.mTextBonusLevel->activeSelf());
  sim_.Seconds(1.5f);
  EXPECT_TRUE(run_->startGame);
}

TEST_F(PopupsHandlerTest, MenuStartKeepsTheTrainInPlaceUnlessAnotherWasChosen) {
  MakeScene();
  for (int id : {1, 2}) {
    run_->trains.push_back({"Train" + std::to_string(id), [id](engine::GameObject& train) {
                              train.AddComponent<TrainMovement>()->trainID = id;
                            }});
  }
  run_->SpawnTrain();
  engine::GameObject* first = run_->currentTrain;
  ASSERT_NE(first, nullptr);

  handler_->MenuStartClick();
  EXPECT_EQ(run_->currentTrain, first);

  StaticClass::currentSelectedTrain = 1;
  handler_->MenuStartClick();
  ASSERT_NE(run_->currentTrain, first);
  EXPECT_EQ(run_->currentTrain->GetComponent<TrainMovement>()->trainID, 2);
  sim_.Frames(1);
  EXPECT_TRUE(first->destroyed() || engine::GameObject::Find("Train1") == nullptr);
}

}  // namespace
