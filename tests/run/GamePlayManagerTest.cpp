/*
 * Exercises the running game's track: which taps count, how pieces and scenery blocks are laid
 * ahead of the train, how a tap moves it to the other lane, and how passed pieces are taken back
 * and laid again. Tests using Build call the manager's steps by hand, while those using Running
 * step frames and let the train drive the laying, triggers and recycling. Both lanes are laid in
 * parallel, and a piece keeps its number for the whole run, so the same index names a neighbouring
 * pair. The shared run state links train and manager: an offered curve, the lane in use and the
 * piece last hit.
 */
#include "run/GamePlayManager.h"

#include <cmath>

#include "RunFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "run/ObstaclesInTrack.h"
#include "run/PassengersInTrack.h"
#include "run/PoolManager.h"

namespace {

// On a height of 1920 the band runs from 240, an eighth, to 1440, three quarters, with both edges
// included. The rows at x 100 and 300 show that the side position alone does not rule a tap out.
TEST(TapFilter, OnlyTheMiddleOfA1920PixelScreenCounts) {
  const struct {
    int x, y;
    bool counts;
  } cases[] = {
      {500, 1500, false},  // above 1440
      {500, 1441, false},  {500, 1440, true},  // the top edge itself counts
      {500, 200, false},   // below 240
      {500, 239, false},   {500, 240, true},
      {100, 100, false},   // bottom-left corner
      {300, 100, false},   // right of the corner, still below 240
      {100, 400, true},    // above the corner
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GamePlayManager::InTapArea(c.x, c.y, 1920), c.counts) << c.x << "," << c.y;
  }
}

class RunManager : public RunFixture {};

TEST_F(RunManager, PassengerTargetFollowsTheLevel) {
  // Levels 10 and 20 ask for 30 passengers. The others start from 2 and rise by one at levels 6,
  // 11 and 16, while level 5 leaves the 2 as it is.
  const struct {
    int level;
    int target;
  } cases[] = {{5, 2}, {6, 3}, {10, 30}, {11, 4}, {16, 5}, {20, 30}};
  for (const auto& c : cases) {
    // Static values outlive a single run, so all three are set again for each row; otherwise one
    // level's target would feed into the next.
    StaticClass::SetCurrentPassengerTarget(2);
    StaticClass::SetLevelsUnlocked(c.level);
    StaticClass::inBonusLevel = c.level % StaticClass::BonusLevel == 0;
    GamePlayManager& run = Build({.level = c.level});
    run.SetPassengerTarget();
    EXPECT_EQ(StaticClass::CurrentPassengerTarget(), c.target) << "level " << c.level;
  }
}

TEST_F(RunManager, FirstBatchLiesOnTwoLanesFourUnitsApart) {
  GamePlayManager& run = Build({.batch = 10});
  // A start away from zero shows that the pieces are laid from the straight path's position and
  // not from the world origin.
  run.straightPath->transform().SetPosition({0, 0, 3});
  run.Gamestart();
  ASSERT_EQ(run.leftTracks.laid(), 10);
  ASSERT_EQ(run.rightTracks.laid(), 10);
  EXPECT_EQ(run.currentTracksCreated, 10);
  for (std::size_t i = 0; i < 10; ++i) {
    const engine::Vector3 l = run.leftTracks[i].trackCollider->transform().position();
    const engine::Vector3 r = run.rightTracks[i].trackCollider->transform().position();
    // With the path at 3, piece 0 lies at 3 and piece 9 at 3 + 36 = 39. The right lane has the
    // same z and differs only in x.
    EXPECT_FLOAT_EQ(l.z, 3.0f + 4.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(r.z, l.z);
    EXPECT_NEAR(r.x - l.x, 1.229f, 1e-5f);
    const engine::Vector3 model = run.leftTracks[i].trackModel->transform().position();
    EXPECT_NEAR(l.y - model.y, 0.12f, 1e-5f);
    // The collider's first child is the spawn trigger, which has to be active on a fresh piece so
    // that the train can set it off.
    EXPECT_TRUE(run.leftTracks[i].trackCollider->transform().GetChild(0)->gameObject().activeSelf());
  }
}

TEST_F(RunManager, TheLaidTrackStaysOneBatchAheadOfTheTrain) {
  GamePlayManager& run = Running({.batch = 10});
  EXPECT_EQ(run.currentTracksCreated, 10) << "the run starts with one batch";
  // Pieces lie 4 apart, so a batch of 10 covers 40 units.
  const float batch = 10 * GamePlayManager::kPieceLength;
  // The first physics step tops the track up.
  stepped().Frames(2);
  for (int frame = 2; frame < 600; ++frame) {
    stepped().Frames(1);
    // A piece's position is its centre, so half a length is added to reach the far end of the laid
    // track.
    const float end = run.leftTracks.back().trackModel->transform().position().z + GamePlayManager::kPieceLength / 2;
    const float ahead = end - EnginePosition().z;
    // Checked in each frame, because a single late top-up would leave the train short of track.
    // One unit of slack is allowed below a full batch, and the upper bound of two batches catches
    // laying that runs away.
    ASSERT_GE(ahead, batch - 1.0f) << "frame " << frame;
    ASSERT_LT(ahead, 2 * batch) << "no more than a batch is laid beyond the need";
    ASSERT_FLOAT_EQ(run.TrackAhead(), ahead);
  }
  // The run began with 10 pieces, so more than 30 means that the track was topped up repeatedly
  // during the loop.
  EXPECT_GT(run.currentTracksCreated, 30);
  EXPECT_EQ(run.leftTracks.laid(), run.rightTracks.laid());
  EXPECT_EQ(run.leftTracks.first(), run.rightTracks.first());
}

TEST_F(RunManager, CrossingASpawnTriggerHidesItAndNamesThePiece) {
  GamePlayManager& run = Running({.batch = 10});
  ASSERT_TRUE(StepUntil([&] { return Train().pathHitCount == 4; }));
  // The hit object and the list index must name the same piece, because a lane switch uses the
  // index to decide where the curve goes in.
  EXPECT_EQ(run.state().currentHitPath, run.leftTracks[4].trackCollider);
  EXPECT_EQ(Train().listIndex, 4);
  EXPECT_FALSE(run.leftTracks[4].trackCollider->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(RunManager, TwoBlocksAlternateEightyFiveApartStartingWithBlockOne) {
  GamePlayManager& run = Build({.themes = 2});
  run.Gamestart();
  // Holds the index of the block placed last, so 1 here means that the first block was themes[1].
  // Each later call takes the other one and places it 85 further on: 0, 85, 170.
  EXPECT_EQ(run.prevThemeCount, 1);
  EXPECT_FLOAT_EQ(run.themes[1]->transform().position().z, 0.0f);
  run.CreateThemes();
  EXPECT_EQ(run.prevThemeCount, 0);
  EXPECT_FLOAT_EQ(run.themes[0]->transform().position().z, 85.0f);
  run.CreateThemes();
  EXPECT_EQ(run.prevThemeCount, 1);
  EXPECT_FLOAT_EQ(run.themes[1]->transform().position().z, 170.0f);
  EXPECT_EQ(run.totalThemesCreated, 3);
}

TEST_F(RunManager, CleanUpWaitsForTheThirdBlockThenHidesTwentyPiecesPerLane) {
  GamePlayManager& run = Build({.level = 4, .batch = 30, .themes = 3});
  run.Gamestart();
  // This is the second block. Nothing may be hidden yet, which the loop over the left lane
  // confirms before the third is made.
  run.CreateThemes();
  for (const Track& t : run.leftTracks) ASSERT_TRUE(t.trackCollider->activeSelf());
  // The fifth pair (index 4) carries an obstacle from level 4 on; it goes with its piece.
  const auto obstaclesOn = [&](int i) {
    std::vector<engine::ObjectId> ids;
    for (const TrackLane* lane : {&run.leftTracks, &run.rightTracks}) {
      const PlacedCopies& placed = (*lane)[i].trackCollider->GetComponent<ObstaclesInTrack>()->obstacles;
      ids.insert(ids.end(), placed.begin(), placed.end());
    }
    return ids;
  };
  // The ids are read before the clean-up, which empties the piece's list; afterwards the objects
  // could not be found through it.
  const std::vector<engine::ObjectId> early = obstaclesOn(4);
  // Piece 24 lies beyond the 20 that get hidden, so its obstacle serves as the counterexample.
  const std::vector<engine::ObjectId> late = obstaclesOn(24);
  ASSERT_EQ(early.size(), 1u);
  ASSERT_EQ(late.size(), 1u);

  run.CreateThemes();
  for (int i = 0; i < 30; ++i) {
    const bool kept = i >= 20;
    EXPECT_EQ(run.leftTracks[i].trackCollider->activeSelf(), kept) << i;
    EXPECT_EQ(run.rightTracks[i].trackModel->activeSelf(), kept) << i;
  }
  engine::Engine& e = stepped().engine();
  // The object can still be looked up and is merely inactive: it was handed back for reuse and not
  // destroyed.
  EXPECT_FALSE(e.FindObject(early[0])->activeSelf());
  EXPECT_TRUE(obstaclesOn(4).empty());
  EXPECT_TRUE(e.FindObject(late[0])->activeSelf());
}

TEST_F(RunManager, ATapOnOfferSwitchesLanesOnceAndTheCurveCarriesTheTrainAcross) {
  GamePlayManager& run = Running({.batch = 20});
  run.trackShiftSound = run.gameObject().AddComponent<engine::AudioSource>();
  // A clip with some length is needed, so that isPlaying can be true right after the tap.
  run.trackShiftSound->SetClip({"shift", "shift.wav", 0.5f});
  // Waiting for two hits leaves pieces behind the train as well, so the test can see those being
  // moved and not just the ones ahead.
  ASSERT_TRUE(StepUntil([&] { return run.state().spawnCurvedPath && Train().pathHitCount >= 2; }));
  const int k = Train().listIndex;
  const float engineZ = EnginePosition().z;

  run.HandleTap();
  ASSERT_NE(run.state().currentCurvedTrack, nullptr);
  EXPECT_FALSE(run.state().currentRunningOnLeftTrack);
  EXPECT_FALSE(run.state().spawnCurvedPath);
  EXPECT_EQ(run.state().temp, k);
  EXPECT_TRUE(run.trackShiftSound->isPlaying());
  const float cz = run.state().currentCurvedTrack->transform().position().z;
  EXPECT_NEAR(cz, engineZ + 4.0f, 1e-4f);
  // Pieces k and k + 1 straddle the curve, the rest follow on in steps of 4 and are silenced.
  const auto z = [&](const TrackLane& lane, int i) {
    return lane[i].trackCollider->transform().position().z;
  };
  // Piece k ends up 4 before the curve's centre and k + 1 lies 4 after it, which leaves a gap of 8
  // for the curve. Counting back, piece 0 is at cz - 4 - 4k; for k = 2 that is cz - 12.
  EXPECT_NEAR(z(run.leftTracks, k), cz - 4, 1e-4f);
  EXPECT_NEAR(z(run.rightTracks, k + 1), cz + 4, 1e-4f);
  EXPECT_NEAR(z(run.rightTracks, k + 2), cz + 8, 1e-4f);
  EXPECT_NEAR(z(run.leftTracks, 0), cz - 4 - 4.0f * static_cast<float>(k), 1e-3f);
  EXPECT_NEAR(run.rightTracks[k].trackCollider->transform().position().x, 1.229f, 1e-5f);
  auto* spawn = run.leftTracks[k + 1].trackCollider->transform().GetChild(0)->gameObject()
                    .GetComponent<engine::BoxCollider>();
  // The trigger of the piece after the curve is switched off, so the train does not set it off on
  // the way across.
  EXPECT_FALSE(spawn->enabled());

  // No second switch before another offer.
  run.HandleTap();
  EXPECT_FALSE(run.state().currentRunningOnLeftTrack);

  // Every car ends up running straight on the right lane.
  ASSERT_TRUE(StepUntil([&] { return EnginePosition().z > cz + 20; }));
  // Far enough past the curve, each tyre must sit exactly on the right lane; a forward x of zero
  // means that it no longer points across the track.
  for (engine::GameObject* tyre : run.state().currentTrain->GetComponent<TrainMovement>()->tyres) {
    EXPECT_NEAR(tyre->transform().position().x, 1.229f, 1e-4f) << tyre->name();
    EXPECT_NEAR(tyre->transform().forward().x, 0.0f, 1e-4f);
  }
  EXPECT_FALSE(run.state().levelFailed);
}

TEST_F(RunManager, TapsAreIgnoredWhileBoostedPausedRevivingOrWaiting) {
  GamePlayManager& run = Running({.batch = 20});
  ASSERT_TRUE(StepUntil([&] { return run.state().spawnCurvedPath; }));
  // Pointers to members let one loop raise each blocking flag alone, so a failure cannot be hidden
  // by another flag.
  bool RunState::*flags[] = {&RunState::inBoosterState, &RunState::inPauseState, &RunState::inReviveState};
  for (auto flag : flags) {
    run.mutableState().*flag = true;
    engine::Input::FeedPointerDown(540, 900);
    stepped().Frames(1);
    engine::Input::FeedPointerUp(540, 900);
    EXPECT_EQ(run.state().currentCurvedTrack, nullptr);
    // Lowered again before the next round, so that each flag is tested by itself.
    run.mutableState().*flag = false;
  }
  run.mutableState().startGame = false;
  engine::Input::FeedPointerDown(540, 900);
  stepped().Frames(1);
  engine::Input::FeedPointerUp(540, 900);
  EXPECT_EQ(run.state().currentCurvedTrack, nullptr);

  run.mutableState().startGame = true;
  // The offer is set by hand, so the last tap does not depend on whether the earlier one outlasted
  // the frames above.
  run.mutableState().spawnCurvedPath = true;
  engine::Input::FeedPointerDown(540, 900);
  stepped().Frames(1);
  // The same point now switches lanes, which proves that the flags stopped the earlier taps and
  // not their position.
  EXPECT_NE(run.state().currentCurvedTrack, nullptr);
}

TEST_F(RunManager, WhatTheTrainHasPassedGoesBackAndThePiecesKeepTheirNumbers) {
  StaticClass::SetCurrentPassengerTarget(1000);
  GamePlayManager& run = Running({.level = 3, .batch = 20});
  engine::Engine& e = stepped().engine();
  // Pieces 6 and 13 carry the run's first passengers.
  std::vector<engine::ObjectId> early;
  for (int i : {6, 13}) {
    for (const TrackLane* lane : {&run.leftTracks, &run.rightTracks}) {
      const PlacedCopies& placed = (*lane)[i].trackCollider->GetComponent<PassengersInTrack>()->passengers;
      early.insert(early.end(), placed.begin(), placed.end());
    }
  }
  ASSERT_EQ(early.size(), 2u);
  // Both lambdas read the current value at each call, because the camera and the lane's front move
  // on as the run proceeds.
  const auto seenFrom = [&] { return run.myCamera->transform().position().z; };
  const auto held = [&] { return run.leftTracks.laid() - run.leftTracks.first(); };

  ASSERT_TRUE(StepUntil([&] { return EnginePosition().z > 200; }));
  EXPECT_EQ(run.leftTracks.first(), run.rightTracks.first());
  // At 200 units the train has passed about 50 pieces of length 4, so more than 40 should have
  // been taken back.
  EXPECT_GT(run.leftTracks.first(), 40);
  // What is held reaches back behind the camera and no further than the recycling line.
  const float oldest = run.leftTracks.front().trackModel->transform().position().z;
  // The near edge of the oldest piece is behind the camera, so no gap can show, and its far edge
  // has not fallen behind the recycling line, so nothing is held too long.
  EXPECT_LT(oldest - GamePlayManager::kPieceLength / 2, seenFrom());
  EXPECT_GE(oldest + GamePlayManager::kPieceLength / 2, run.PassedLine());
  // Hidden, or collected and placed again ahead.
  for (engine::ObjectId id : early) {
    // A recycled passenger may already be in use again further on, so being active is fine as long
    // as it stands ahead of the line.
    const engine::GameObject* passenger = e.FindObject(id);
    EXPECT_TRUE(!passenger->activeInHierarchy() || passenger->transform().position().z > run.PassedLine());
  }
  // Pieces are laid again from the pool: only what is held at once, and a batch, was made.
  EXPECT_LE(Pooling::PoolManager::Instance->tracksMade(), 2 * (held() + 20));
  // The index still counts from the start of the run, although the front pieces are gone; code
  // that holds a piece number needs no adjusting.
  EXPECT_EQ(run.leftTracks[Train().listIndex].trackCollider, run.state().currentHitPath);

  // A switch now relays the pieces still held, and its curve goes once the train is past it.
  ASSERT_TRUE(StepUntil([&] { return run.state().spawnCurvedPath && !run.state().onCurvedTrack; }));
  const int k = Train().listIndex;
  run.HandleTap();
  ASSERT_NE(run.state().currentCurvedTrack, nullptr);
  for (const TrackLane* lane : {&run.leftTracks, &run.rightTracks}) {
    // Starts one after the oldest piece, since each step is measured from the piece before and
    // lower numbers are no longer held.
    for (int i = lane->first() + 1; i < lane->laid(); ++i) {
      if (i == k + 1) continue;  // the curve lies between k and k + 1
      const float step = (*lane)[i].trackCollider->transform().position().z -
                         (*lane)[i - 1].trackCollider->transform().position().z;
      EXPECT_NEAR(step, GamePlayManager::kPieceLength, 1e-3f) << "piece " << i;
    }
  }
  // The id and position are saved now, because the state drops its pointer once the curve has been
  // passed.
  const engine::ObjectId curve = run.state().currentCurvedTrack->id();
  const float curveZ = run.state().currentCurvedTrack->transform().position().z;
  ASSERT_TRUE(StepUntil([&] { return run.PassedLine() > curveZ + 10; }));
  EXPECT_EQ(run.state().currentCurvedTrack, nullptr);
  // The lookup finds nothing, so a passed curve is destroyed, whereas the obstacles above are only
  // hidden.
  EXPECT_EQ(e.FindObject(curve), nullptr);
  EXPECT_FALSE(run.state().levelFailed);
}

}  // namespace
