/*
 * Tests the game's process-wide state: gold, train locks, int lists kept as text, stored
 * properties and the coin effect target. StaticClass works through static functions and the
 * current Settings store, so the fixture puts an in-memory store behind Settings and resets the
 * static fields around each of its tests. Toasts and update notifications go into one event list,
 * which lets a test check their order as well as their number. The list conversions need no store
 * and run as plain tests.
 */
#include "state/StaticClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

namespace {

using engine::Settings;

// A test that touches Settings or a static field of StaticClass belongs on this fixture, as both
// outlive a single test. gtest builds a new fixture object for each test, so the store and the
// event list start empty.
class StaticClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static fields such as firstTarget keep their values between tests in one process, so they
    // are reset before the hook and the connection are set up.
    StaticClass::ResetProcessFields();
    Settings::Use(store_.get());
    // The hook captures this fixture, so it must not be called after the fixture is gone.
    StaticClass::toastHook = [this](const std::string& text) { events_.push_back("toast:" + text); };
    notifications_ = StaticClass::UpdatingText.Connect([this] { events_.push_back("updated"); });
  }
  void TearDown() override {
    // The store is a member and is destroyed after TearDown, so Settings has to let go of its raw
    // pointer here first.
    Settings::Use(nullptr);
    StaticClass::ResetProcessFields();
  }

  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  std::vector<std::string> events_;
  // Declared last and therefore destroyed first, while the events_ list its callback appends to
  // still exists.
  engine::ScopedConnection notifications_;
};

TEST_F(StaticClassTest, AddGoldStartsFromTheDefaultThenToastsThenNotifies) {
  EXPECT_EQ(StaticClass::GetTotalGold(), 100);
  // Reading the total falls back to 100 without writing the key.
  EXPECT_FALSE(Settings::HasKey("TotalGold"));

  // The default counts as real gold: 100 + 500 = 600 is stored. The toast comes before the
  // notification, and its text holds the amount added, not the new total.
  StaticClass::AddGold(500, true);
  EXPECT_EQ(StaticClass::GetTotalGold(), 600);
  EXPECT_EQ(Settings::GetInt("TotalGold"), 600);
  EXPECT_EQ(events_, (std::vector<std::string>{"toast:500 Gold Added Successfully", "updated"}));

  events_.clear();
  StaticClass::AddGold(25, false);
  EXPECT_EQ(StaticClass::GetTotalGold(), 625);
  EXPECT_EQ(events_, std::vector<std::string>{"updated"});
}

TEST_F(StaticClassTest, AddGoldOfNothingOrLessChangesNothing) {
  for (int gold : {0, -1, -500}) {
    StaticClass::AddGold(gold, true);
    // The key stays absent, so a refused amount does not even store the default of 100.
    EXPECT_FALSE(Settings::HasKey("TotalGold")) << gold;
  }
  EXPECT_TRUE(events_.empty());
}

TEST_F(StaticClassTest, AddGoldWithoutAToastHookStillPaysAndNotifies) {
  StaticClass::toastHook = nullptr;
  StaticClass::AddGold(10, true);
  EXPECT_EQ(StaticClass::GetTotalGold(), 110);
  EXPECT_EQ(events_, std::vector<std::string>{"updated"});
}

TEST_F(StaticClassTest, AddGoldStopsAtTheLargestTotal) {
  // The sum would be 2147484000, which is 353 above the largest int. The total is held at that
  // limit instead of wrapping to a negative number.
  Settings::SetInt("TotalGold", 2147483000);
  StaticClass::AddGold(1000, false);
  EXPECT_EQ(StaticClass::GetTotalGold(), 2147483647);
}

TEST_F(StaticClassTest, DeductGoldOnlyWhenTheTotalCoversIt) {
  // One more than the default of 100, so the deduction is refused whole: no partial payment, no
  // stored key and no notification.
  StaticClass::DeductGold(101);
  EXPECT_FALSE(Settings::HasKey("TotalGold"));
  EXPECT_TRUE(events_.empty());

  // Subtracting a negative amount would add gold, so it is refused as well.
  StaticClass::DeductGold(-50);
  EXPECT_FALSE(Settings::HasKey("TotalGold"));
  EXPECT_TRUE(events_.empty());

  StaticClass::DeductGold(40);
  EXPECT_EQ(StaticClass::GetTotalGold(), 60);
  // Spending exactly what is left is allowed and ends at 0.
  StaticClass::DeductGold(60);
  EXPECT_EQ(StaticClass::GetTotalGold(), 0);
  // The fallback of -1 tells a stored 0 from a missing key, which GetTotalGold would show as 100.
  EXPECT_EQ(Settings::GetInt("TotalGold", -1), 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"updated", "updated"}));
}

TEST_F(StaticClassTest, AnUnsubscribedCounterHearsNothing) {
  // Gold still changes hands below, but the dropped connection keeps both notifications out of the
  // list.
  notifications_.Disconnect();
  StaticClass::AddGold(5, false);
  StaticClass::DeductGold(5);
  EXPECT_TRUE(events_.empty());
}

// The cost returned is that of the lowest locked train that is not a video train. With 0, 1, 3 and
// 4 unlocked, trains 2 and 5 are passed over and train 6 gives 12500. The sixth case leaves just
// 2, 5 and 9 locked and expects 0, meaning nothing is left to buy. The last case shows that a gap
// counts: train 0 is locked, so its 500 is returned although later trains are open.
TEST_F(StaticClassTest, NextLockedTrainCostSkipsTheVideoTrains) {
  const struct {
    std::vector<int> unlocked;
    int cost;
  } cases[] = {
      {{}, 500},
      {{0}, 1000},
      {{0, 1}, 5000},  // train 2 is a video train
      {{0, 1, 3, 4}, 12500},
      {{0, 1, 3, 4, 6, 7, 8, 10}, 25000},
      {{0, 1, 3, 4, 6, 7, 8, 10, 11}, 0},
      {{1, 2, 3}, 500},
  };
  for (const auto& c : cases) {
    // Clears the previous case, then writes all twelve entries explicitly, so that a locked train
    // here is a stored 0 and not a missing key.
    store_->DeleteAll();
    for (int i = 0; i < 12; ++i) Settings::SetInt("LockStatus" + std::to_string(i), 0);
    for (int i : c.unlocked) Settings::SetInt("LockStatus" + std::to_string(i), 1);
    EXPECT_EQ(StaticClass::NextLockedTrainCost(), c.cost) << ::testing::PrintToString(c.unlocked);
  }
  // Absent entries count as locked.
  store_->DeleteAll();
  Settings::SetInt("LockStatus0", 1);
  EXPECT_EQ(StaticClass::NextLockedTrainCost(), 1000);
}

TEST(StaticClassArrays, ConvertsBothWays) {
  const struct {
    std::vector<int> values;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{3}, "3"},
      {{0, 2, 0}, "0_2_0"},
      {{-4, 12345, 7}, "-4_12345_7"},
      {std::vector<int>(12, 0), "0_0_0_0_0_0_0_0_0_0_0_0"},
  };
  // Both directions use the same table, so each list must survive the trip through text unchanged,
  // with minus signs kept and no separator after the last number.
  for (const auto& c : cases) {
    EXPECT_EQ(StaticClass::ConvertIntArrayToString(c.values), c.text);
    EXPECT_EQ(StaticClass::ConvertStringToIntArray(c.text), c.values) << c.text;
  }
}

TEST(StaticClassArrays, DamagedTextStillGivesEveryTrainAnEntry) {
  // The text splits at the underscores into 1, x, 3, an empty piece and a number too large for an
  // int. The unreadable pieces become 0 in place, so the entries after them keep their train
  // index.
  EXPECT_EQ(StaticClass::ConvertStringToIntArray("1_x_3__9999999999"), (std::vector<int>{1, 0, 3, 0, 0}));
  // The second argument fixes the length: a short text is padded with zeros, and a long one is
  // cut, as the next check shows.
  EXPECT_EQ(StaticClass::ConvertStringToIntArray("1_2", 4), (std::vector<int>{1, 2, 0, 0}));
  EXPECT_EQ(StaticClass::ConvertStringToIntArray("1_2_3", 2), (std::vector<int>{1, 2}));
}

// One row of the property table below: the settings key, the accessors as plain function pointers,
// and the value expected while the key is absent. Adding a property to the table takes a single
// row.
struct IntProperty {
  const char* key;
  int (*get)();
  void (*set)(int);
  int defaultValue;
};

// The same for properties stored as text, including the flags kept as "true" and "false".
struct TextProperty {
  const char* key;
  std::string (*get)();
  void (*set)(std::string_view);
  const char* defaultValue;
};

// Runs in three steps whose order matters: read the defaults from an empty store, check that
// nothing was written, then write and read each property. A set call before the emptiness check
// would break it.
TEST_F(StaticClassTest, EveryPropertyHasItsKeyAndDefault) {
  const IntProperty ints[] = {
      {"Levels", StaticClass::LevelsUnlocked, StaticClass::SetLevelsUnlocked, 1},
      {"currentPassengerTarget", StaticClass::CurrentPassengerTarget, StaticClass::SetCurrentPassengerTarget, 2},
      {"ExperienceLevel", StaticClass::UserExperienceLevel, StaticClass::SetUserExperienceLevel, 1},
      {"RewardAchievementVideo", StaticClass::RewardAchievementVideo, StaticClass::SetRewardAchievementVideo, 0},
      {"RewardAchievementWithoutCrash", StaticClass::RewardAchievementWithoutCrash,
       StaticClass::SetRewardAchievementWithoutCrash, 0},
      {"RewardAchievementPassenger", StaticClass::RewardAchievementPassenger,
       StaticClass::SetRewardAchievementPassenger, 0},
      {"RewardAchievementKingPassenger", StaticClass::RewardAchievementKingPassenger,
       StaticClass::SetRewardAchievementKingPassenger, 0},
      {"RewardAchievementCollectCoins", StaticClass::RewardAchievementCollectCoins,
       StaticClass::SetRewardAchievementCollectCoins, 0},
      {"RewardAchievementLevels", StaticClass::RewardAchievementLevels, StaticClass::SetRewardAchievementLevels, 0},
      {"CurrentAchievementTop", StaticClass::CurrentAchievementTop, StaticClass::SetCurrentAchievementTop, 0},
      {"CurrentAchievementCenter", StaticClass::CurrentAchievementCenter, StaticClass::SetCurrentAchievementCenter, 0},
      {"CurrentAchievementBottom", StaticClass::CurrentAchievementBottom, StaticClass::SetCurrentAchievementBottom, 0},
      {"PassengersAchievementCollectTimes", StaticClass::PassengersAchievementCollectTimes,
       StaticClass::SetPassengersAchievementCollectTimes, 0},
      {"KingPassengersAchievementCollectTimes", StaticClass::KingPassengersAchievementCollectTimes,
       StaticClass::SetKingPassengersAchievementCollectTimes, 0},
      {"LevelsAchievementCollectTimes", StaticClass::LevelsAchievementCollectTimes,
       StaticClass::SetLevelsAchievementCollectTimes, 0},
      {"CoinsAchievementCollectTimes", StaticClass::CoinsAchievementCollectTimes,
       StaticClass::SetCoinsAchievementCollectTimes, 0},
      {"TargetPassenger", StaticClass::TargetPassenger, StaticClass::SetTargetPassenger, 0},
      {"TargetKingPassenger", StaticClass::TargetKingPassenger, StaticClass::SetTargetKingPassenger, 0},
      {"TargetCoins", StaticClass::TargetCoins, StaticClass::SetTargetCoins, 0},
      {"TargetLevels", StaticClass::TargetLevels, StaticClass::SetTargetLevels, 0},
      {"CoinsCollectedForTarget", StaticClass::CoinsCollectedForTarget, StaticClass::SetCoinsCollectedForTarget, 0},
      {"KeysCollected", StaticClass::KeysCollected, StaticClass::SetKeysCollected, 0},
      {"TotalPassengersCollected", StaticClass::TotalPassengersCollected, StaticClass::SetTotalPassengersCollected,
       0},
      {"TotalKingPassengersCollected", StaticClass::TotalKingPassengersCollected,
       StaticClass::SetTotalKingPassengersCollected, 0},
  };
  const TextProperty texts[] = {
      {"HelpCompleted", StaticClass::TutorialCompleted, StaticClass::SetTutorialCompleted, "false"},
      {"CanSetAchievementTop", StaticClass::CanSetAchievementTop, StaticClass::SetCanSetAchievementTop, "true"},
      {"CanSetAchievementCenter", StaticClass::CanSetAchievementCenter, StaticClass::SetCanSetAchievementCenter,
       "true"},
      {"CanSetAchievementBottom", StaticClass::CanSetAchievementBottom, StaticClass::SetCanSetAchievementBottom,
       "true"},
      {"VibrationStatus", StaticClass::VibrationStatus, StaticClass::SetVibrationStatus, "true"},
      {"TrainsWatchedVideosCount", StaticClass::TrainsWatchedVideosCount, StaticClass::SetTrainsWatchedVideosCount,
       "0_0_0_0_0_0_0_0_0_0_0_0"},
      {"CanCountPassengers", StaticClass::CanCountPassengers, StaticClass::SetCanCountPassengers, "false"},
      {"CanCountKingPassengers", StaticClass::CanCountKingPassengers, StaticClass::SetCanCountKingPassengers,
       "false"},
      {"CanCountCoins", StaticClass::CanCountCoins, StaticClass::SetCanCountCoins, "false"},
      {"CompletedLevelWithoutCrash", StaticClass::CompletedLevelWithoutCrash,
       StaticClass::SetCompletedLevelWithoutCrash, "false"},
  };

  for (const auto& p : ints) EXPECT_EQ(p.get(), p.defaultValue) << p.key;
  for (const auto& p : texts) EXPECT_EQ(p.get(), p.defaultValue) << p.key;
  EXPECT_TRUE(store_->All().empty()) << "reading a default must not store it";

  for (const auto& p : ints) {
    // 41 differs from the defaults in the table, so a setter that wrote nothing or used a wrong
    // key is noticed.
    p.set(41);
    EXPECT_EQ(Settings::GetInt(p.key, -1), 41) << p.key;
    // Changes the value behind the property's back; a getter that remembered 41 would fail the
    // next check.
    Settings::SetInt(p.key, 42);
    EXPECT_EQ(p.get(), 42) << p.key << " is read from the store, not a cache";
  }
  for (const auto& p : texts) {
    p.set("written");
    EXPECT_EQ(Settings::GetString(p.key), "written") << p.key;
    Settings::SetString(p.key, "stored");
    EXPECT_EQ(p.get(), "stored") << p.key;
  }
  // Each row leaves one entry in the store, so two rows with the same key would make the store
  // smaller than the two tables together.
  EXPECT_EQ(store_->All().size(), std::size(ints) + std::size(texts)) << "two properties share a key";
}

TEST_F(StaticClassTest, PassengerTargetDefaultFollowsFirstTarget) {
  // The table above expects 2 for this key after a reset; changing the field changes the default,
  // so it is looked up on each read and is not a constant.
  StaticClass::firstTarget = 4;
  EXPECT_EQ(StaticClass::CurrentPassengerTarget(), 4);
}

TEST_F(StaticClassTest, CoinEffectTargetGoesStaleWhenItsObjectIsDestroyed) {
  testing_support::SteppedEngine stepped;
  engine::GameObject* target = engine::GameObject::Create("CoinTarget");
  // The id is kept instead of the pointer, so a lookup can find that the object is gone.
  StaticClass::mCoinEffectTarget = target->id();
  EXPECT_EQ(StaticClass::CoinEffectTargetObject(), target);

  // From here on target dangles and must not be used; the checks below go through the stored id.
  stepped.engine().DestroyImmediate(target);
  EXPECT_EQ(StaticClass::CoinEffectTargetObject(), nullptr);
  // A new object in the freed slot is not mistaken for the old one.
  engine::GameObject* other = engine::GameObject::Create("Other");
  EXPECT_NE(other->id(), StaticClass::mCoinEffectTarget);
  EXPECT_EQ(StaticClass::CoinEffectTargetObject(), nullptr);
}

}  // namespace
