// The run as a player meets it, in the real run scene: the track never runs out, nothing the
// camera can see is taken away, a tap made while the switch is offered switches, the tap key
// needs no pointer, scenery placed again carries its coins again, and a long run stays flat.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RunSceneFixture.h"
#include "driver/RunDump.h"
#include "driver/StateDump.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenSystem.h"
#include "run/BlockPickups.h"
#include "run/HideWhenPassed.h"
#include "run/PoolManager.h"
#include "run/TrainComponents.h"

namespace {

class PlayedRun : public RunScene {
 protected:
  struct Play {
    std::uint64_t seed = 1;
    int level = 3;
    /// The stored passenger target; 0 leaves the level's own.
    int target = 7;
    bool bot = false;
    /// Frames after the scene came in at which the screen's middle is tapped.
    std::vector<int> taps;
    /// When not 0, also taps at moments drawn from this seed: a first one in the first few
    /// pieces, where a switch used to stop track laying, then every 2 to 15 seconds.
    std::uint32_t tapSeed = 0;
    float seconds = 40.0f;
  };

  /// Loads the run scene on a 1280 x 720 screen, as the driver's `scene` does.
  void Open(const Play& play) {
    engine::Screen::SetSize(1280, 720);
    engine::Random::InitState(play.seed);
    if (play.target > 0) engine::Settings::SetInt("currentPassengerTarget", play.target);
    Load(play.level, true);
    bot_.SetEnabled(play.bot);
    // From level 4 on the run scene opens on its menu; the player starts from there.
    if (play.level >= 4) {
      engine::Vector2 at;
      std::string why;
      ASSERT_TRUE(driver::FindPressPoint("MenuStartClick", &at, &why)) << why;
      engine::Input::FeedPointerDown(at.x, at.y);
      Frames(1);
      engine::Input::FeedPointerUp(at.x, at.y);
    }
  }

  /// How far the rails laid so far reach beyond the train's engine.
  static float RailsAhead() {
    const GamePlayManager& run = *GamePlayManager::Instance;
    const float end = run.leftTracks.back().trackModel->transform().position().z + GamePlayManager::kPieceLength / 2;
    return end - run.state().currentTrainEngine->transform().position().z;
  }

  /// What went back to its pool or hid itself while the camera could still see it; empty when
  /// nothing did. The camera looks ahead and never sees behind itself.
  std::string TakenFromView() const {
    const GamePlayManager& run = *GamePlayManager::Instance;
    const float camera = run.myCamera->transform().position().z;
    const float half = GamePlayManager::kPieceLength / 2;
    // Nothing was laid before piece 0; after it, the oldest piece held must start behind.
    if (run.leftTracks.first() > 0 && run.leftTracks.front().trackModel->transform().position().z - half > camera) {
      return "a gap before piece " + std::to_string(run.leftTracks.first());
    }
    for (const TrackLane* lane : {&run.leftTracks, &run.rightTracks}) {
      for (const Track& piece : *lane) {
        if (!piece.trackModel->activeSelf() && piece.trackModel->transform().position().z + half >= camera) {
          return "a hidden piece at z " + std::to_string(piece.trackModel->transform().position().z);
        }
      }
    }
    for (const HideWhenPassed* scenery : scenery_) {
      const engine::GameObject& object = scenery->gameObject();
      if (!object.activeSelf() && object.transform().position().z + scenery->reach >= camera) {
        return object.name() + " hidden at z " + std::to_string(object.transform().position().z);
      }
    }
    return {};
  }

  /// Plays the run until it ends or the time is up, failing on the first frame whose train has
  /// less than one batch of rails ahead (less the step it may have driven since), or that took
  /// away something in view.
  void PlayWatchingTheTrack(const Play& play) {
    SCOPED_TRACE("seed " + std::to_string(play.seed));
    Open(play);
    scenery_.clear();
    for (engine::GameObject* object : host_->engine().AllObjects()) {
      if (const auto* scenery = object->GetComponent<HideWhenPassed>()) scenery_.push_back(scenery);
    }
    std::mt19937 moments(play.tapSeed);
    std::uniform_int_distribution<int> first(100, 700);
    std::uniform_int_distribution<int> gap(120, 900);
    int nextDrawn = play.tapSeed ? first(moments) : -1;
    const GamePlayManager& run = *GamePlayManager::Instance;
    const float batch = GamePlayManager::kPieceLength * static_cast<float>(run.tracksCreatedAtATime);
    // Load has run two frames of the scene.
    for (int frame = 2; frame < static_cast<int>(play.seconds / kFrame); ++frame) {
      bool tap = std::find(play.taps.begin(), play.taps.end(), frame) != play.taps.end();
      if (frame == nextDrawn) {
        tap = true;
        nextDrawn += gap(moments);
      }
      if (tap) engine::Input::FeedPointerDown(640, 360);
      Frames(1);
      if (tap) engine::Input::FeedPointerUp(640, 360);
      ASSERT_EQ(GamePlayManager::Instance, &run) << "the run scene was left";
      ASSERT_GE(RailsAhead(), batch - 1.0f) << "frame " << frame << ": " << driver::RunDump().dump();
      const std::string taken = TakenFromView();
      ASSERT_TRUE(taken.empty()) << "frame " << frame << ": " << taken;
      if (run.state().levelCompleted || run.state().levelFailed || run.state().inReviveState) return;
    }
  }

 private:
  std::vector<const HideWhenPassed*> scenery_;
};

// Seed 1, a tap at the first switch offered: before, the curve's trigger counted past the
// value that lays the next batch, and the train drove on over the grass with 20 pieces laid.
TEST_F(PlayedRun, AnEarlySwitchNoLongerStopsTrackLaying) {
  PlayWatchingTheTrack({.seed = 1, .level = 1, .target = 0, .taps = {167}, .seconds = 96.0f});
  if (HasFatalFailure()) return;
  EXPECT_TRUE(GamePlayManager::Instance->state().levelCompleted) << driver::RunDump().dump();
}

// The bot at level 3 with a target of 7 stalled the same way with these seeds.
TEST_F(PlayedRun, TheBotsEarlySwitchesNoLongerStopTrackLaying) {
  for (std::uint64_t seed : {4, 15}) {
    PlayWatchingTheTrack({.seed = seed, .bot = true, .seconds = 120.0f});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(GamePlayManager::Instance->state().levelCompleted) << "seed " << seed << ": " << driver::RunDump().dump();
  }
}

// Many seeds and tap moments, five seeds a case so that the cases run side by side.
class TrackAhead : public PlayedRun, public ::testing::WithParamInterface<int> {};

TEST_P(TrackAhead, RandomTapsNeverOutrunTheTrack) {
  for (int i = 0; i < 5; ++i) {
    const auto seed = static_cast<std::uint64_t>(GetParam() * 5 + i + 1);
    PlayWatchingTheTrack({.seed = seed, .tapSeed = static_cast<std::uint32_t>(seed * 7919)});
    if (HasFatalFailure()) return;
  }
}

// From level 11 on, king passengers set off the booster, which doubles the speed and more.
TEST_P(TrackAhead, TheBotAndItsBoostersNeverOutrunTheTrack) {
  for (int i = 0; i < 3; ++i) {
    const auto seed = static_cast<std::uint64_t>(GetParam() * 3 + i + 100);
    PlayWatchingTheTrack({.seed = seed, .level = 12, .bot = true, .seconds = 60.0f});
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TrackAhead, ::testing::Range(0, 8));

// Before, each straight piece withdrew the offer 0.3 units before the next piece offered it
// again, and a tap in the frames between was lost.
TEST_F(PlayedRun, ATapWhileTheSwitchIsOfferedAlwaysSwitches) {
  Open({.seed = 3, .target = 99});
  GamePlayManager& run = *GamePlayManager::Instance;
  const auto offered = [&] { return run.state().startGame && run.state().spawnCurvedPath && !run.state().onCurvedTrack; };
  for (int attempt = 0; attempt < 45; ++attempt) {
    ASSERT_TRUE(Until(offered, 10.0f)) << driver::RunDump().dump();
    // The offer stands for a varying number of frames, so that taps fall on every part of a
    // piece, its far end included.
    Frames(attempt % 31);
    if (!offered()) {
      ASSERT_TRUE(Until(offered, 10.0f));
    }
    const bool wasLeft = run.state().currentRunningOnLeftTrack;
    const float z = EngineZ();
    engine::Input::FeedPointerDown(640, 360);
    Frames(1);
    engine::Input::FeedPointerUp(640, 360);
    ASSERT_NE(run.state().currentRunningOnLeftTrack, wasLeft) << "a tap at z " << z << " after " << attempt % 31 << " frames";
  }
}

// Space taps the middle of the screen wherever the pointer rests, even before it ever moved.
TEST_F(PlayedRun, TheTapKeySwitchesLanesWithoutAPointer) {
  const struct {
    const char* pointer;
    bool moved;
    float x, y;
  } cases[] = {{"never moved", false, 0, 0}, {"in the top quarter", true, 640, 700}, {"in the bottom eighth", true, 640, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pointer);
    engine::Input::Reset();
    Open({.seed = 2});
    if (c.moved) engine::Input::FeedPointerMove(c.x, c.y);
    GamePlayManager& run = *GamePlayManager::Instance;
    ASSERT_TRUE(Until([&] { return run.state().startGame && run.state().spawnCurvedPath; }, 10.0f));
    engine::Input::FeedKeyDown(engine::KeyCode::Space);
    Frames(1);
    EXPECT_FALSE(run.state().currentRunningOnLeftTrack);
  }
}

// Before, coins collected on a block's earlier pass stayed gone, and a long level ran out of
// coins.
TEST_F(PlayedRun, AScenicBlockPlacedAgainCarriesAllItsCoinsAgain) {
  Open({.seed = 5, .target = 99});
  GamePlayManager& run = *GamePlayManager::Instance;
  engine::Engine& engine = host_->engine();
  struct Coin {
    engine::ObjectId id;
    engine::Vector3 local;
  };
  std::vector<std::vector<Coin>> coins(run.themes.size());
  for (std::size_t b = 0; b < run.themes.size(); ++b) {
    for (engine::GameObject* object : engine.AllObjects()) {
      for (engine::Transform* t = object->transform().parent(); t; t = t->parent()) {
        if (&t->gameObject() != run.themes[b] || !object->CompareTag("Gold")) continue;
        coins[b].push_back({object->id(), object->transform().localPosition()});
      }
    }
    ASSERT_FALSE(coins[b].empty());
  }
  int collectedBefore = 0;
  for (int placed = run.totalThemesCreated; placed < 6;) {
    const int gold = run.state().GoldCount;
    ASSERT_TRUE(Until([&] { return run.totalThemesCreated > placed; }, 30.0f));
    placed = run.totalThemesCreated;
    collectedBefore += run.state().GoldCount - gold;
    const auto b = static_cast<std::size_t>(run.prevThemeCount);
    for (const Coin& coin : coins[b]) {
      const engine::GameObject* object = engine.FindObject(coin.id);
      if (!object) continue;  // destroyed under a bridge: gone for the rest of the run
      EXPECT_TRUE(object->activeSelf()) << run.themes[b]->name() << " placed " << placed << ": " << object->name();
      EXPECT_EQ(object->transform().localPosition(), coin.local) << object->name();
    }
  }
  EXPECT_GT(collectedBefore, 20) << "the train collected coins on the way";
}

// What a run holds at once, and what its pools have made, as the highest counts of a stretch.
struct Held {
  std::size_t objects = 0;
  std::size_t components = 0;
  std::size_t tweens = 0;
  std::size_t pooledCopies = 0;
  std::size_t piecesMade = 0;
  std::size_t piecesHeld = 0;

  void Keep(const engine::Engine& engine) {
    objects = std::max(objects, engine.objectCount());
    components = std::max(components, engine.componentCount());
    tweens = std::max(tweens, engine.GetSystem<engine::TweenSystem>()->runningCount());
    const Pooling::PoolManager& pools = *Pooling::PoolManager::Instance;
    std::size_t copies = 0;
    for (const auto* kind : {&pools.obstaclesPooled, &pools.passengersPooled, &pools.goldPassengersPooled}) {
      for (const auto& pool : *kind) copies += pool.size();
    }
    pooledCopies = std::max(pooledCopies, copies);
    piecesMade = std::max(piecesMade, static_cast<std::size_t>(pools.tracksMade()));
    const TrackLane& lane = GamePlayManager::Instance->leftTracks;
    piecesHeld = std::max(piecesHeld, static_cast<std::size_t>(lane.laid() - lane.first()));
  }
};

// Ten minutes of a run that never reaches its target hold no more than what is about the
// train. Before, every piece was kept and every passenger left behind went on hopping: at
// 600 s the run held 14,900 objects, 37,500 components, 140 running tweens and 118 pooled
// copies, and the counts grew with the distance. Now the highest counts from minute 5 to 10
// are within a little of those from minute 1 to 5, and all stay under fixed bounds: the run
// scene's pages and scenery (some 1,500 objects), a few batches of track and what stands on it,
// and the coins of a gold burst in flight.
TEST_F(PlayedRun, ALongRunHoldsWhatIsAboutTheTrainAndNoMore) {
  const struct {
    const char* who;
    bool bot;
  } players[] = {{"nobody at the controls", false}, {"the bot, switching for passengers", true}};
  for (const auto& player : players) {
    SCOPED_TRACE(player.who);
    Open({.seed = 7, .level = 3, .target = 100000, .bot = player.bot});
    const engine::Engine& engine = host_->engine();
    Held early;
    Held late;
    for (int second = 1; second <= 600; ++second) {
      Frames(60);
      if (second > 60) (second <= 300 ? early : late).Keep(engine);
    }
    ASSERT_FALSE(GamePlayManager::Instance->state().levelFailed);
    ASSERT_GT(GamePlayManager::Instance->state().distanceCount, 1500) << "the train ran on";
    const struct {
      const char* count;
      std::size_t early, late, bound, slack;
    } counts[] = {
        {"objects", early.objects, late.objects, 2000, 30},
        {"components", early.components, late.components, 5000, 80},
        {"running tweens", early.tweens, late.tweens, 80, 10},
        {"pooled copies", early.pooledCopies, late.pooledCopies, 40, 3},
        {"pieces made", early.piecesMade, late.piecesMade, 150, 10},
        {"pieces held per lane", early.piecesHeld, late.piecesHeld, 60, 2},
    };
    for (const auto& c : counts) {
      EXPECT_LE(c.late, c.bound) << c.count;
      EXPECT_LE(c.late, c.early + c.slack) << c.count << " went on growing";
    }
  }
}

}  // namespace
