/*
 * Checks how the pool lends obstacle copies and track pieces, and when it takes them back. The
 * fixture wakes a pool with four obstacle kinds whose builders do nothing, so a copy is told apart
 * only by its address, name and place. Obstacles come back simply by being hidden, while track
 * pieces are given back through ReleaseTrack. The last case adds the lists kept on track pieces,
 * which may still name a copy that the pool has since lent out again.
 */
#include "run/PoolManager.h"

#include <memory>

#include <gtest/gtest.h>

#include "content/run/RunTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "run/ObstaclesInTrack.h"
#include "support/TestSupport.h"

namespace {

using Pooling::PoolManager;

class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates and parents are filled in before EndConstruction, because AddComponent comes first
    // and the pool must not wake with its template list still empty.
    stepped_.engine().BeginConstruction();
    pool_ = engine::GameObject::Create("Pool")->AddComponent<PoolManager>();
    for (int k = 0; k < 4; ++k) {
      // The index in the name matches the kind passed to Take, so a copy of kind 1 is called
      // "Kind1" and shows which template made it.
      pool_->obstacles.push_back({"Kind" + std::to_string(k), [](engine::GameObject&) {}});
    }
    pool_->obstaclesParent = engine::GameObject::Create("Obstacles");
    pool_->trackCollider = {"Collider", [](engine::GameObject&) {}};
    pool_->trackModel = {"Model", [](engine::GameObject&) {}};
    pool_->tracksParent = engine::GameObject::Create("Tracks");
    stepped_.engine().EndConstruction();
  }

  // Goes through the pool's own call, so the result may be a copy handed out earlier. Tests pass
  // different z values to tell which request placed a copy.
  engine::GameObject* Take(int kind, float z) {
    return pool_->InstantiateObstacle(kind, {0, 0, z}, engine::Quaternion::identity());
  }

  testing_support::SteppedEngine stepped_;
  PoolManager* pool_ = nullptr;
};

TEST_F(Pool, StartsWithOneEmptyListPerTemplate) {
  EXPECT_EQ(PoolManager::Instance, pool_);
  ASSERT_EQ(pool_->obstaclesPooled.size(), 4u);
  for (const auto& list : pool_->obstaclesPooled) EXPECT_TRUE(list.empty());
}

TEST_F(Pool, TheFirstHiddenCopyIsTakenAgainBeforeANewOne) {
  engine::GameObject* first = Take(3, 1);
  engine::GameObject* second = Take(3, 2);
  ASSERT_NE(first, second);
  EXPECT_EQ(first->transform().parent(), &pool_->obstaclesParent->transform());
  first->SetActive(false);

  const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
  engine::GameObject* again = pool_->InstantiateObstacle(3, {5, 6, 7}, turn);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), (engine::Vector3{5, 6, 7}));
  // Rotations are compared by the angle between them, which leaves room for rounding.
  EXPECT_LT(engine::Quaternion::Angle(again->transform().localRotation(), turn), 0.01f);
  EXPECT_EQ(second->transform().position().z, 2.0f);
  // Taking a copy again adds no entry: two were made, so the list still holds two after three
  // requests.
  EXPECT_EQ(pool_->obstaclesPooled[3].size(), 2u);
}

// The search follows the order of making, not of hiding. With first shown again, the next requests
// give second, then third, and the one after that finds nothing free and makes a fourth.
TEST_F(Pool, TheEarliestMadeFreeCopyWinsWhateverOrderTheyWereHiddenIn) {
  engine::GameObject* first = Take(2, 1);
  engine::GameObject* second = Take(2, 2);
  engine::GameObject* third = Take(2, 3);
  third->SetActive(false);
  second->SetActive(false);
  first->SetActive(false);
  first->SetActive(true);  // shown again by something else: no longer free
  EXPECT_EQ(Take(2, 4), second);
  EXPECT_EQ(Take(2, 5), third);
  EXPECT_NE(Take(2, 6), first);
  EXPECT_EQ(pool_->obstaclesPooled[2].size(), 4u);
}

TEST_F(Pool, ACopyHiddenBeforeItWokeIsFree) {
  stepped_.engine().BeginConstruction();
  engine::GameObject* early = Take(0, 1);
  // Hidden while construction is still open, so the copy must be found free without ever having
  // been shown awake.
  early->SetActive(false);
  stepped_.engine().EndConstruction();
  EXPECT_EQ(Take(0, 2), early);
}

TEST_F(Pool, TheLiveCountFollowsShownCopies) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* a = Take(0, 1);
  engine::GameObject* b = Take(1, 2);
  Take(1, 3);
  EXPECT_EQ(pool_->liveCount(), 3);
  a->SetActive(false);
  EXPECT_EQ(pool_->liveCount(), 2);
  // The copy's own active flag stays on here. Hiding its holder alone lowers the count from 2 to
  // 1, and showing the holder later raises it again.
  b->transform().SetParent(&holder->transform());
  holder->SetActive(false);
  EXPECT_EQ(pool_->liveCount(), 1);
  EXPECT_EQ(Take(0, 4), a);
  EXPECT_EQ(pool_->liveCount(), 2);
  // Destroyed while shown, so the count must drop without the copy being hidden first.
  stepped_.engine().DestroyImmediate(a);
  EXPECT_EQ(pool_->liveCount(), 1);
  holder->SetActive(true);
  EXPECT_EQ(pool_->liveCount(), 2);
  // A destroyed copy is passed over and a new one made.
  a = Take(0, 5);
  // The destroyed copy's entry stays in the list, so one replacement makes the size 2.
  EXPECT_EQ(pool_->obstaclesPooled[0].size(), 2u);
  EXPECT_EQ(pool_->liveCount(), 3);
}

TEST_F(Pool, ACopyUnderAHiddenParentCountsAsFree) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* first = Take(0, 1);
  // Free means not shown in the scene, whether the copy itself or a parent is hidden.
  first->transform().SetParent(&holder->transform());
  holder->SetActive(false);
  EXPECT_EQ(Take(0, 2), first);
}

TEST_F(Pool, ShownCopiesMakeThePoolGrowByOne) {
  Take(1, 1);
  Take(1, 2);
  EXPECT_EQ(pool_->obstaclesPooled[1].size(), 2u);
  engine::GameObject* third = Take(1, 3);
  EXPECT_EQ(pool_->obstaclesPooled[1].size(), 3u);
  EXPECT_EQ(third->name(), "Kind1");
}

TEST_F(Pool, AKindNeverLendsAnotherKindsCopy) {
  engine::GameObject* ofKind1 = Take(1, 1);
  ofKind1->SetActive(false);
  engine::GameObject* ofKind2 = Take(2, 2);
  EXPECT_NE(ofKind2, ofKind1);
  EXPECT_EQ(ofKind2->name(), "Kind2");
  EXPECT_FALSE(ofKind1->activeSelf());
}

TEST_F(Pool, EveryTrackPieceIsNewWithItsModelJustBelowTheCollider) {
  // Both pieces are asked for at the same place and neither is released, so sharing either object
  // would be an error.
  const Track a = pool_->InstantiateTrack({0, 1, 4}, engine::Quaternion::identity());
  const Track b = pool_->InstantiateTrack({0, 1, 4}, engine::Quaternion::identity());
  EXPECT_NE(a.trackCollider, b.trackCollider);
  EXPECT_NE(a.trackModel, b.trackModel);
  EXPECT_NE(a.trackCollider, a.trackModel);
  // The model sits 0.12 under the requested height: 1 becomes 0.88.
  EXPECT_NEAR(a.trackModel->transform().position().y, 1.0f - 0.12f, 1e-6f);
  EXPECT_EQ(b.trackModel->transform().parent(), &pool_->tracksParent->transform());
}

TEST_F(Pool, APieceGivenBackIsLaidAgainAsItWasMadeBeforeANewOne) {
  // The fixture's bare template has no child triggers or box colliders to switch off, so this case
  // swaps in the real one before the first piece is made.
  pool_->trackCollider = content::run::RunTemplates::TrackCollider();
  const Track first = pool_->InstantiateTrack({0, 0, 4}, engine::Quaternion::identity());
  // What a run does to a piece: the train hides its spawn trigger, a switch silences the rest.
  engine::Transform& collider = first.trackCollider->transform();
  ASSERT_GE(collider.childCount(), 2u);
  collider.GetChild(0)->gameObject().SetActive(false);
  collider.GetChild(1)->gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  first.trackCollider->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  pool_->ReleaseTrack(first);
  EXPECT_FALSE(first.trackCollider->activeSelf());
  EXPECT_FALSE(first.trackModel->activeSelf());

  const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
  // Place and turn both differ from the first laying, so a pose left over from it would show.
  const Track again = pool_->InstantiateTrack({1.229f, 0, 80}, turn);
  EXPECT_EQ(again.trackCollider, first.trackCollider);
  EXPECT_EQ(again.trackModel, first.trackModel);
  EXPECT_EQ(collider.position(), (engine::Vector3{1.229f, 0, 80}));
  EXPECT_NEAR(again.trackModel->transform().position().y, -0.12f, 1e-6f);
  EXPECT_LT(engine::Quaternion::Angle(again.trackModel->transform().rotation(), turn), 0.01f);
  EXPECT_TRUE(again.trackCollider->activeSelf());
  EXPECT_TRUE(again.trackModel->activeSelf());
  EXPECT_TRUE(again.trackCollider->GetComponent<engine::BoxCollider>()->enabled());
  // Covers both kinds of change made above: child 0 was hidden, child 1 only had its collider
  // disabled. Each child of this template must carry a BoxCollider, or the lookup has nothing to
  // ask.
  for (engine::Transform* child : collider.children()) {
    EXPECT_TRUE(child->gameObject().activeSelf()) << child->gameObject().name();
    EXPECT_TRUE(child->gameObject().GetComponent<engine::BoxCollider>()->enabled()) << child->gameObject().name();
  }

  const Track fresh = pool_->InstantiateTrack({0, 0, 84}, engine::Quaternion::identity());
  EXPECT_NE(fresh.trackCollider, first.trackCollider);
  // Counts pieces made, not laid: three layings, one of them a reuse, give 2.
  EXPECT_EQ(pool_->tracksMade(), 2);
}

// Before, clearing a piece hid every copy ever listed on it, also one collected there and
// placed again on a piece ahead of the train.
TEST_F(Pool, ClearingAPieceLeavesACopyThePoolHasHandedOutAgain) {
  auto* earlier = engine::GameObject::Create("EarlierPiece")->AddComponent<ObstaclesInTrack>();
  auto* later = engine::GameObject::Create("LaterPiece")->AddComponent<ObstaclesInTrack>();
  engine::GameObject* copy = Take(0, 4);
  earlier->Add(copy);
  copy->SetActive(false);
  // The copy now stands for the second request while the earlier piece still lists it.
  ASSERT_EQ(Take(0, 40), copy);
  later->Add(copy);

  earlier->RemoveAll();
  // The earlier piece drops its stale entry without hiding the copy, which now belongs to the
  // later one.
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_TRUE(earlier->obstacles.empty());
  // Hidden and shown in place, as the pause page does, it still stands on the later piece.
  copy->SetActive(false);
  copy->SetActive(true);
  // Only a new hand-out by the pool ends a piece's claim; hiding and showing the copy directly
  // does not, so RemoveAll on the later piece still hides it.
  EXPECT_EQ(later->obstacles.Standing(stepped_.engine()), std::vector<engine::GameObject*>{copy});
  later->RemoveAll();
  EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
