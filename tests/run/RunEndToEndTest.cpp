/*
 * Plays whole runs in the real game scene and checks how they end: a completed level, a crash that
 * reloads the scene, or the tutorial with its halts. The tests load a level, step the app until
 * the run state changes, and tell a reload from the same run by comparing the manager's id. The
 * bot steers only where a test enables it; otherwise the train meets obstacles unaided or the test
 * taps for itself.
 */
#include "RunSceneFixture.h"
#include "driver/RunDump.h"
#include "platform/ui/UiEventSystem.h"
#include "run/TrainComponents.h"

namespace {

TEST_F(RunScene, TheBotCompletesLevelOne) {
  Load(1, true);
  bot_.SetEnabled(true);
  // Level 1 gets going without a click on the menu, unlike the level 6 tests below, which have to
  // press start first.
  ASSERT_TRUE(Until([] { return GamePlayManager::Instance->state().startGame; }, 3.0f)) << "the count-down starts the run";
  // Waiting for either outcome lets a crash end the wait at once, so the state dump below shows
  // the crash and not a timeout.
  ASSERT_TRUE(Until([] { return GamePlayManager::Instance->state().levelCompleted || GamePlayManager::Instance->state().levelFailed; },
                    120.0f));
  const GamePlayManager& run = *GamePlayManager::Instance;
  EXPECT_TRUE(run.state().levelCompleted) << driver::RunDump().dump();
  EXPECT_GE(run.state().passengerCount, 2);
  EXPECT_GT(run.state().distanceCount, 5);
  const nlohmann::ordered_json dump = driver::RunDump();
  EXPECT_EQ(dump["levelCompleted"], true);
  EXPECT_GT(dump["piecesLaid"].get<int>(), 20);
}

TEST_F(RunScene, ALaterLevelEndsInCompletionOrInAReloadAfterItsCrash) {
  Load(6, true);
  bot_.SetEnabled(true);
  auto* ui = host_->engine().GetSystem<engine::UiEventSystem>();
  ASSERT_TRUE(ui->Click("MenuStartClick"));
  ASSERT_TRUE(Until([] { return GamePlayManager::Instance->state().startGame; }, 3.0f));
  // A crash here is final, so a failed run reloads instead of waiting on the revive offer.
  StaticClass::usedRevive = true;
  GamePlayManager* run = GamePlayManager::Instance;
  // The id must be taken before the run ends, because it is what later shows that another manager
  // has replaced this one.
  const engine::ComponentId first = RunId();
  ASSERT_TRUE(Until([&] { return run->state().levelCompleted || run->state().levelFailed; }, 180.0f));
  if (run->state().levelCompleted) {
    EXPECT_GE(run->state().passengerCount, StaticClass::CurrentPassengerTarget());
    return;
  }
  // 1.4 s is about 84 frames, just short of the reload delay, so an early reload would show up
  // here.
  Frames(static_cast<int>(1.4f / kFrame));
  EXPECT_EQ(RunId(), first) << "still the crashed run 1.4 s later";
  ASSERT_TRUE(Until([&] { return RunId() != first; }, 3.0f));
  // Instance is read afresh because run pointed at the manager of the scene that has been
  // replaced.
  EXPECT_FALSE(GamePlayManager::Instance->state().levelFailed);
}

TEST_F(RunScene, ACrashWithTheReviveUsedReloadsTheSceneAfterOneAndAHalfSeconds) {
  Load(6, true);
  auto* ui = host_->engine().GetSystem<engine::UiEventSystem>();
  ASSERT_TRUE(ui->Click("MenuStartClick"));
  ASSERT_TRUE(Until([] { return GamePlayManager::Instance->state().startGame; }, 3.0f));
  // Set only after the start, since starting a run clears the flag and the crash would then offer
  // a revive.
  StaticClass::usedRevive = true;
  GamePlayManager* run = GamePlayManager::Instance;
  const engine::ComponentId first = RunId();
  // Without the bot the train meets the first obstacle on its lane.
  ASSERT_TRUE(Until([&] { return run->state().levelFailed; }, 120.0f));
  Frames(static_cast<int>(1.4f / kFrame));
  EXPECT_EQ(RunId(), first);
  EXPECT_EQ(StaticClass::sceneNameToLoad, "");
  ASSERT_TRUE(Until([&] { return RunId() != first; }, 3.0f));
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
}

TEST_F(RunScene, TheTutorialHaltsAtTwoMarkersAndATapCarriesItOn) {
  Load(1, false);
  ASSERT_TRUE(Until([] { return StaticClass::inTutorial1; }, 30.0f));
  const float halted = EngineZ();
  Frames(30);
  // Exact equality is intended: half a second of frames must not move the engine at all.
  EXPECT_EQ(EngineZ(), halted) << "the train waits at the first marker";
  Tap();
  EXPECT_FALSE(StaticClass::inTutorial1);
  // The tap does two things, ending the halt and switching the train from the left lane to the
  // right; the second tap brings it back.
  EXPECT_FALSE(GamePlayManager::Instance->state().currentRunningOnLeftTrack);
  ASSERT_TRUE(Until([&] { return EngineZ() > halted + 1.0f; }, 2.0f));

  ASSERT_TRUE(Until([] { return StaticClass::inTutorial2; }, 30.0f));
  const float halted2 = EngineZ();
  EXPECT_NEAR(GamePlayManager::Instance->state().currentTrainEngine->transform().position().x, 1.229f, 1e-3f);
  Frames(30);
  EXPECT_EQ(EngineZ(), halted2);
  Tap();
  EXPECT_FALSE(StaticClass::inTutorial2);
  EXPECT_TRUE(GamePlayManager::Instance->state().currentRunningOnLeftTrack);

  const engine::ComponentId tutorial = RunId();
  ASSERT_TRUE(Until([&] { return RunId() != tutorial; }, 30.0f)) << "the third marker reloads";
  // Completion is stored as well as reloaded, so the next run is a normal one.
  EXPECT_EQ(StaticClass::TutorialCompleted(), "true");
}

}  // namespace
