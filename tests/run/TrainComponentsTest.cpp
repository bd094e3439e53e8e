/*
 * Drives a train into keys, obstacles, walls, passengers and coins and checks what each contact
 * does to the run. Most tests start a run, place one object ahead on the track and step until the
 * run state changes, then check the effects that follow over time. Static state such as the used
 * revive, the key count and the passenger target outlives a run, so whether a test sets it before
 * or after the start matters.
 */
#include "run/TrainComponents.h"

#include "RunFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {

// The pairs sit on either side of each limit, and a limit belongs to the slower band: 10 still
// gives 8, and 11 gives 8.5.
TEST(SpeedTable, SpeedClimbsWithTheDistanceRun) {
  const struct {
    int d;
    float speed;
  } cases[] = {{0, 8}, {10, 8}, {11, 8.5f}, {15, 8.5f}, {16, 9}, {25, 9}, {26, 10}, {40, 10}, {41, 10.5f}, {50, 10.5f}, {51, 11}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(TrainComponents::SpeedForDistance(c.d), c.speed) << c.d;
}

class TrainRun : public RunFixture {
 protected:
  TrainMovement& Mover() { return *GamePlayManager::Instance->state().currentTrain->GetComponent<TrainMovement>(); }
  // Steps five frames itself, so each call also moves the run on a little. The exact comparison
  // means that even a slow drift counts as moving.
  bool Stopped() {
    const float z = EnginePosition().z;
    stepped().Frames(5);
    return EnginePosition().z == z;
  }
};

TEST_F(TrainRun, TheSpeedTableSetsTheTrainsSpeedExceptDuringABooster) {
  GamePlayManager& run = Running({});
  run.mutableState().distanceCount = 40;
  Train().ChangingTrainSpeed();
  EXPECT_FLOAT_EQ(Mover().trainSpeed, 10.0f);
  EXPECT_FLOAT_EQ(Train().currentTrainSpeed, 10.0f);
  // During a booster the table is left unapplied: a distance of 51 would give 11, yet the mover
  // keeps 20 and the remembered speed stays 10, ready for when the booster ends.
  run.mutableState().inBoosterState = true;
  Mover().trainSpeed = 20.0f;
  run.mutableState().distanceCount = 51;
  Train().ChangingTrainSpeed();
  EXPECT_FLOAT_EQ(Mover().trainSpeed, 20.0f);
  EXPECT_FLOAT_EQ(Train().currentTrainSpeed, 10.0f);
}

TEST_F(TrainRun, AFourthKeyLeavesThreeButStillShowsItsEffect) {
  GamePlayManager& run = Running({});
  // Three is the most that can be held, so this key is picked up and hidden without raising the
  // count.
  StaticClass::SetKeysCollected(3);
  engine::GameObject* key = engine::Instantiate(run.key, {.position = engine::Vector3{0, 0.5f, 5}});
  ASSERT_TRUE(StepUntil([&] { return !key->activeSelf(); }));
  EXPECT_EQ(StaticClass::KeysCollected(), 3);
  // The effect is kept as an id and looked up again each time, so once it is destroyed the lookup
  // gives null instead of a dangling pointer.
  engine::GameObject* effect = stepped().engine().FindObject(Train().keyEffect);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().parent(), &Train().transform());
  stepped().Seconds(2.1f);
  EXPECT_EQ(stepped().engine().FindObject(Train().keyEffect), nullptr);

  StaticClass::SetKeysCollected(2);
  // Placed relative to the engine, because the train has run on while the first effect played out.
  engine::GameObject* another = engine::Instantiate(run.key, {.position = EnginePosition() + engine::Vector3{0, 0.5f, 4}});
  ASSERT_TRUE(StepUntil([&] { return !another->activeSelf(); }));
  EXPECT_EQ(StaticClass::KeysCollected(), 3);
}

TEST_F(TrainRun, TheFirstObstacleOffersARevive) {
  GamePlayManager& run = Running({});
  engine::GameObject* obstacle = Obstacle(8);
  ASSERT_TRUE(StepUntil([&] { return run.state().inReviveState; }));
  EXPECT_FALSE(run.state().startGame);
  EXPECT_FALSE(run.state().levelFailed);
  EXPECT_FALSE(obstacle->activeSelf());
  EXPECT_TRUE(Stopped());
}

TEST_F(TrainRun, AReviveUsedInACompletedRunStillLeavesTheNextRunItsOffer) {
  // Set before the start, as if left over from an earlier run; starting must clear it, or the
  // first obstacle would end this run.
  StaticClass::usedRevive = true;
  GamePlayManager& run = Running({});
  EXPECT_FALSE(StaticClass::usedRevive);
  Obstacle(8);
  ASSERT_TRUE(StepUntil([&] { return run.state().inReviveState; }));
  EXPECT_FALSE(run.state().levelFailed);
}

TEST_F(TrainRun, ASecondObstacleAfterTheReviveEndsTheRunAndReloads) {
  GamePlayManager& run = Running({});
  // Set after the start, which would otherwise clear it, so this single obstacle counts as the
  // second crash.
  StaticClass::usedRevive = true;
  Obstacle(8);
  ASSERT_TRUE(StepUntil([&] { return run.state().levelFailed; }));
  EXPECT_FALSE(run.state().inReviveState);
  EXPECT_FALSE(run.state().currentTrain->activeSelf());
  // The crash that ends the run gives the revive back, ready for the next run.
  EXPECT_FALSE(StaticClass::usedRevive);
  EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Barracades").empty());
  EXPECT_NE(engine::GameObject::Find("Explosion"), nullptr);
  // 1.4 s and then 1.6 s lie on either side of the 1.5 s delay before the loading page appears.
  stepped().Seconds(1.4f);
  EXPECT_FALSE(run.loadingPage->activeSelf());
  stepped().Seconds(0.2f);
  EXPECT_TRUE(run.loadingPage->activeSelf());
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
}

// The revive has not been used here, so going straight to failure shows that walls never offer
// one.
TEST_F(TrainRun, ASideWallEndsTheRunWithoutARevive) {
  GamePlayManager& run = Running({});
  Tagged("SideWalls", {0, 0, 6});
  ASSERT_TRUE(StepUntil([&] { return run.state().levelFailed; }));
  EXPECT_FALSE(run.state().inReviveState);
}

TEST_F(TrainRun, ABoosterKnocksObstaclesAwayAndRunsOn) {
  GamePlayManager& run = Running({});
  run.mutableState().inBoosterState = true;
  engine::GameObject* obstacle = Obstacle(8);
  // Passing z = 12 proves that the train got through the obstacle at 8.
  ASSERT_TRUE(StepUntil([&] { return EnginePosition().z > 12; }));
  EXPECT_FALSE(run.state().levelFailed);
  EXPECT_FALSE(run.state().inReviveState);
  // The knock turns gravity on, frees the body and throws it forwards, and all of this stays on a
  // pooled object until it is undone.
  auto* body = obstacle->GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_GT(body->velocity().z, 1.0f);

  // Back from its pool it stands still again.
  obstacle->SetActive(false);
  engine::GameObject* again = Obstacle(40);
  // The same object has to come back, or the check on its gravity would be looking at a different
  // body.
  EXPECT_EQ(again, obstacle);
  EXPECT_FALSE(body->useGravity());
}

TEST_F(TrainRun, AKingPassengerBoostsButNeverCounts) {
  GamePlayManager& run = Running({.level = 12});
  engine::Instantiate(run.kingPassenger, {.position = engine::Vector3{-0.5f, 0, 5}});
  ASSERT_TRUE(StepUntil([&] { return run.state().inBoosterState; }));
  EXPECT_EQ(run.state().passengerCount, 0);
  // At 0.8 s the boost is at its full speed of 20. At 5.8 s it is over, and the mover is back at
  // the speed remembered from the table.
  stepped().Seconds(0.8f);
  EXPECT_FLOAT_EQ(Mover().trainSpeed, 20.0f);
  stepped().Seconds(5.0f);
  EXPECT_FALSE(run.state().inBoosterState);
  EXPECT_FLOAT_EQ(Mover().trainSpeed, Train().currentTrainSpeed);
}

TEST_F(TrainRun, TheThirdPassengerCompletesATargetOfThree) {
  StaticClass::SetCurrentPassengerTarget(3);
  GamePlayManager& run = Running({.level = 7});
  // Level 7 lays obstacles of its own, and one of them could end the run before the third
  // passenger, so they are all hidden first.
  for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Barracades")) o->SetActive(false);
  engine::GameObject* passengers[] = {Passenger(6), Passenger(12), Passenger(18)};
  ASSERT_TRUE(StepUntil([&] { return run.state().passengerCount == 2; }));
  EXPECT_FALSE(run.state().levelCompleted);
  ASSERT_TRUE(StepUntil([&] { return run.state().passengerCount == 3; }));
  EXPECT_TRUE(run.state().levelCompleted);
  EXPECT_TRUE(Train().IsInvoking("ShowLevelComplete"));
  EXPECT_EQ(StaticClass::CompletedLevelWithoutCrash(), "true");
  EXPECT_TRUE(Stopped());
  stepped().Seconds(0.3f);
  // Boarded passengers are hidden and can be collected again when the pool hands them out.
  for (engine::GameObject* p : passengers) {
    EXPECT_FALSE(p->activeSelf());
    EXPECT_TRUE(p->transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>()->enabled());
  }
  // About 3.6 s after completion, plus the frames Stopped stepped, the delayed call has run and is
  // no longer pending.
  stepped().Seconds(3.3f);
  EXPECT_FALSE(Train().IsInvoking("ShowLevelComplete"));
}

TEST_F(TrainRun, CoinsCountAndEachCoinVanishesAfterItsHop) {
  GamePlayManager& run = Running({});
  engine::GameObject* coins[3];
  for (int i = 0; i < 3; ++i) {
    coins[i] = engine::GameObject::Create("Coin");
    // The coins lie 0.6 apart at z 5, 5.6 and 6.2, so they are collected one after another in the
    // same lane.
    coins[i]->transform().SetPosition({0, 0.55f, 5.0f + 0.6f * static_cast<float>(i)});
    content::run::RunTemplates::BuildCoin(*coins[i]);
  }
  ASSERT_TRUE(StepUntil([&] { return run.state().GoldCount == 3; }));
  stepped().Seconds(0.3f);
  for (engine::GameObject* c : coins) EXPECT_FALSE(c->activeSelf());
}

}  // namespace
