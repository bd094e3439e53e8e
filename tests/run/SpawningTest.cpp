/*
 * Checks what the run manager puts on the track: which pieces carry obstacles, passengers, gold
 * passengers, keys or king passengers, and how that depends on the level. Most tests build a run,
 * lay pieces through SpawnStraightPaths or Gamestart, then read the pickups back from both lanes.
 * The permission flags in StaticClass decide whether a key or king passenger may still appear, so
 * tests set or check them around the laying.
 */
#include <set>

#include "RunFixture.h"
#include "run/ObstacleKinds.h"
#include "run/ObstaclesInTrack.h"
#include "run/PassengersInTrack.h"

namespace {

class Spawning : public RunFixture {
 protected:
  struct Pair {
    int obstacles = 0;
    int passengers = 0;
    int goldPassengers = 0;
  };

  /// Lays bare pieces up to n - 1, then piece n (counted from 1) with its pickups.
  Pair LayPiece(GamePlayManager& run, int n) {
    // With the tutorial unfinished, pieces are laid bare, so the filler before piece n adds
    // nothing random to the scene.
    StaticClass::SetTutorialCompleted("false");
    // For piece 35 with none laid yet this is 34. When the pieces before n are already there it is
    // zero, and the filler call is skipped.
    run.tracksCreatedAtATime = n - 1 - run.currentTracksCreated;
    if (run.tracksCreatedAtATime > 0) run.SpawnStraightPaths();
    StaticClass::SetTutorialCompleted("true");
    run.tracksCreatedAtATime = 1;
    run.SpawnStraightPaths();
    // Pieces are counted from 1 but stored from 0, so piece 35 is at index 34.
    return Contents(run, n - 1);
  }

  // Adds up both lanes, because a pickup may be on either one. Passengers are held as object ids,
  // and the object's name tells gold ones from ordinary ones.
  Pair Contents(GamePlayManager& run, int i) {
    Pair pair;
    for (const TrackLane* lane : {&run.leftTracks, &run.rightTracks}) {
      engine::GameObject* piece = (*lane)[i].trackCollider;
      pair.obstacles += static_cast<int>(piece->GetComponent<ObstaclesInTrack>()->obstacles.size());
      for (engine::ObjectId id : piece->GetComponent<PassengersInTrack>()->passengers) {
        const bool gold = stepped().engine().FindObject(id)->name() == "GoldPassenger";
        ++(gold ? pair.goldPassengers : pair.passengers);
      }
    }
    return pair;
  }

  static int Count(const char* tag) { return static_cast<int>(engine::GameObject::FindGameObjectsWithTag(tag).size()); }
};

// 35 is a multiple of both 5 and 7, which shows the order of the tests: an obstacle wins at level
// 4, while level 3 falls through to a passenger. 33 is a multiple of neither and stays empty even
// at level 6.
TEST_F(Spawning, TheRhythmOfPiecesFollowsTheLevel) {
  const struct {
    int level;
    int n;
    int obstacles;
    int passengers;
  } cases[] = {
      {4, 35, 1, 0},  // a fifth piece is tested before a seventh
      {3, 35, 0, 1},  // no obstacles before level 4
      {4, 40, 1, 0},
      {3, 40, 0, 0},  // keys need level 5
      {3, 56, 0, 1},  // a seventh piece, never a key
      {6, 56, 0, 1},
      {6, 33, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " piece " + std::to_string(c.n));
    // Keys are allowed in every case, so their absence comes from the piece or the level and not
    // from a spent permission.
    StaticClass::canCreateKey = true;
    GamePlayManager& run = Build({.level = c.level});
    const Pair pair = LayPiece(run, c.n);
    EXPECT_EQ(pair.obstacles, c.obstacles);
    EXPECT_EQ(pair.passengers, c.passengers);
    EXPECT_EQ(Count("Key"), 0);
    // Each case needs a new engine and the same seed, so the fixture is cycled by hand inside the
    // loop.
    TearDown();
    SetUp();
  }
}

TEST_F(Spawning, ObstacleKindsWidenWithTheLevel) {
  const struct {
    int level;
    int kinds;
  } cases[] = {{3, 4}, {7, 5}, {12, 6}, {15, 8}};
  for (const auto& c : cases) {
    GamePlayManager& run = Build({.level = c.level});
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      run.SetObstacleNum();
      seen.insert(run.currentObstacleNum);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.kinds) << "level " << c.level;
    // Together with the count above, this shows that the kinds are consecutive from 0: five
    // distinct values with 4 as the highest are 0 to 4.
    EXPECT_EQ(*seen.rbegin(), c.kinds - 1) << "level " << c.level;
  }
}

// The pool's obstacle index is a row of the obstacle table: a kind without its model would
// shift every later one onto another's offset and turn.
TEST(ObstacleKinds, EveryRowHasItsTemplateInTheSameOrder) {
  const std::vector<engine::Prefab> templates = content::run::RunTemplates::Obstacles();
  // Fatal, because the loop indexes both tables by the same i.
  ASSERT_EQ(templates.size(), std::size(kObstacleKinds));
  for (std::size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(templates[i].name, kObstacleKinds[i].templateName) << i;
}

TEST_F(Spawning, ObstaclesSitOnThePieceByKind) {
  GamePlayManager& run = Build({.level = 15});
  // Piece 4 is neither a fifth nor a seventh, so it is a plain piece to measure offsets from.
  LayPiece(run, 4);
  run.temptrackNum = 1;
  const engine::Vector3 p = run.SelectTrack()->transform().position();
  const struct {
    int kind;
    engine::Vector3 offset;
    float yaw;
  } cases[] = {{0, {-0.42f, 0.2f, 0}, 90}, {2, {0, 0.25f, 0}, 90}, {3, {0, 0.45f, 0}, 90}, {6, {0, -0.1f, 0}, 180}};
  for (const auto& c : cases) {
    // The kind is set by hand instead of drawn, so each row checks one known offset and turn
    // relative to the selected piece.
    run.currentObstacleNum = c.kind;
    run.SetObstaclePosRot();
    EXPECT_NEAR(run.obstacleSpawnPos.x, p.x + c.offset.x, 1e-5f);
    EXPECT_NEAR(run.obstacleSpawnPos.y, p.y + c.offset.y, 1e-5f);
    EXPECT_FLOAT_EQ(run.obstacleSpawnRot.y, c.yaw);
  }
}

TEST_F(Spawning, BonusLevelsCarryOnlyGoldPassengersOnEveryFifthPiece) {
  // A batch of 60 makes the start lay every piece the loop reads.
  GamePlayManager& run = Build({.level = 20, .batch = 60});
  // Both permissions are granted first, so the zero counts at the end are due to the bonus level.
  StaticClass::canCreateKey = true;
  StaticClass::canCreateSpecialPassenger = true;
  run.Gamestart();
  ASSERT_TRUE(StaticClass::inBonusLevel);
  for (int i = 0; i < 60; ++i) {
    const Pair pair = Contents(run, i);
    EXPECT_EQ(pair.goldPassengers, (i + 1) % 5 == 0 ? 1 : 0) << "piece " << i + 1;
    EXPECT_EQ(pair.obstacles + pair.passengers, 0) << "piece " << i + 1;
  }
  EXPECT_EQ(Count("Key"), 0);
  EXPECT_EQ(Count("Booster"), 0);
}

TEST_F(Spawning, ARunPlacesOneKingPassengerAndOneKeyAtMost) {
  GamePlayManager& run = Build({.level = 11, .batch = 10});
  run.Gamestart();
  ASSERT_TRUE(StaticClass::canCreateSpecialPassenger);
  ASSERT_TRUE(StaticClass::canCreateKey);
  // 30 batches of 10 add 300 pieces, giving many chances for a second key or king passenger.
  // Placing one withdraws its permission, which keeps the count at one.
  for (int i = 0; i < 30; ++i) run.SpawnStraightPaths();
  EXPECT_EQ(Count("Booster"), 1);
  EXPECT_EQ(Count("Key"), 1);
  EXPECT_FALSE(StaticClass::canCreateSpecialPassenger);
  EXPECT_FALSE(StaticClass::canCreateKey);
}

TEST_F(Spawning, TheTutorialTrackIsBare) {
  // Level 6 would normally carry obstacles and passengers, so bare pieces here are the tutorial's
  // doing.
  GamePlayManager& run = Build({.level = 6, .tutorialDone = false, .batch = 60});
  run.Gamestart();
  for (int i = 0; i < 60; ++i) {
    const Pair pair = Contents(run, i);
    EXPECT_EQ(pair.obstacles + pair.passengers + pair.goldPassengers, 0);
  }
}

}  // namespace
