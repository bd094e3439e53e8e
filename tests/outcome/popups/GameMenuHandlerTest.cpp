/*
 * Checks the menu's achievement cards and its upgrade bar. Each of three slots owns a list of
 * cards, of which one is shown; the drawn index, a draw flag, progress and collect counts are kept
 * through StaticClass and the settings, so they outlive a showing of the page. MakeMenu builds the
 * page hidden and must run before ShowMenu, which activates it and lets one frame pass. The tests
 * then set progress or gold, have a card look at its state again, and read the faces, the gold and
 * the flags.
 */
#include "outcome/popups/GameMenuHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pages/popups/RunPopups.h"
#include "outcome/popups/GameAchivementsInfo.h"
#include "outcome/popups/PopupSceneFixture.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Cards = std::vector<GameAchivementsInfo*>;

class GameMenuHandlerTest : public popup_test::PopupSceneTest {
 protected:
  /// The menu page with the achievement panel, hidden until ShowMenu.
  void MakeMenu() {
    // The page is inactive before the achievement panel is built into it, so stored values can
    // still be set up between MakeMenu and the first ShowMenu.
    Build([&] {
      menuPage_ = engine::GameObject::Create("MenuPage", &canvas_->transform());
      auto* rect = menuPage_->AddComponent<engine::RectTransform>();
      rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
      rect->SetSizeDelta({0.0f, 0.0f});
      menuPage_->SetActive(false);
      content::BuildMenuAchievements(*rect);
    });
    sim_.Frames(1);
    menu_ = GameMenuHandler::Instance;
    ASSERT_NE(menu_, nullptr);
  }

  void ShowMenu() {
    menuPage_->SetActive(true);
    sim_.Frames(1);
  }

  // Goes by each card's own active flag, so the answer does not depend on the page being visible.
  // An empty slot gives null; a second active card fails the test but does not stop it.
  static GameAchivementsInfo* Shown(const Cards& cards) {
    GameAchivementsInfo* shown = nullptr;
    for (GameAchivementsInfo* card : cards) {
      if (!card->gameObject().activeSelf()) continue;
      EXPECT_EQ(shown, nullptr) << "two cards shown in one slot";
      shown = card;
    }
    return shown;
  }

  // Searches all three slots whether or not the card is shown, and gives null for a type that no
  // slot holds. Callers use the result unchecked, which relies on the slot contents that the first
  // test pins down.
  GameAchivementsInfo* Card(AchievementType type) const {
    for (const Cards* slot : {&menu_->mAchievementsTop, &menu_->mAchievementsCenter, &menu_->mAchievementsBottom}) {
      for (GameAchivementsInfo* card : *slot) {
        if (card->mAchievementType == type) return card;
      }
    }
    return nullptr;
  }

  engine::GameObject* menuPage_ = nullptr;
  GameMenuHandler* menu_ = nullptr;
};

// The order is part of the stored data: a slot remembers its card as an index into this list, so
// moving a card would make an index already saved point to another one.
TEST_F(GameMenuHandlerTest, SlotListsHoldTheirCardsInTheStoredIndexOrder) {
  MakeMenu();
  struct Slot {
    const Cards* cards;
    AchievementOrder order;
    std::vector<AchievementType> types;
  };
  const Slot slots[] = {
      {&menu_->mAchievementsTop, AchievementOrder::Top, {AchievementType::WatchVideo}},
      {&menu_->mAchievementsCenter, AchievementOrder::Center, {AchievementType::WithoutCrash, AchievementType::Passengers}},
      {&menu_->mAchievementsBottom,
       AchievementOrder::Bottom,
       {AchievementType::KingPassengers, AchievementType::CollectCoins, AchievementType::Levels}},
  };
  for (const Slot& slot : slots) {
    // Equal sizes are required before the loop, because it indexes the cards by the length of the
    // expected list.
    ASSERT_EQ(slot.cards->size(), slot.types.size());
    for (std::size_t i = 0; i < slot.types.size(); ++i) {
      EXPECT_EQ((*slot.cards)[i]->mAchievementType, slot.types[i]) << i;
      EXPECT_EQ((*slot.cards)[i]->mAchievementOrder, slot.order) << i;
    }
  }
}

TEST_F(GameMenuHandlerTest, AFreshInstallDrawsOneCardPerSlotAndKeepsItAcrossShowings) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    // Settings are wiped and the generator is seeded before the menu exists, so every round draws
    // from an empty store and can be repeated by its seed.
    engine::Settings::DeleteAll();
    engine::Random::InitState(seed);
    MakeMenu();
    ShowMenu();
    EXPECT_EQ(engine::Settings::GetInt("LockStatus0"), 1);
    EXPECT_TRUE(engine::Settings::HasKey("LockStatus11"));

    struct Slot {
      const Cards& cards;
      int storedIndex;
      std::string flag;
    };
    // Filled only after ShowMenu, since the index and flag are read here once and would otherwise
    // hold the values from before the draw.
    const Slot slots[] = {
        {menu_->mAchievementsTop, StaticClass::CurrentAchievementTop(), StaticClass::CanSetAchievementTop()},
        {menu_->mAchievementsCenter, StaticClass::CurrentAchievementCenter(), StaticClass::CanSetAchievementCenter()},
        {menu_->mAchievementsBottom, StaticClass::CurrentAchievementBottom(), StaticClass::CanSetAchievementBottom()},
    };
    std::vector<GameAchivementsInfo*> drawn;
    for (const Slot& slot : slots) {
      GameAchivementsInfo* shown = Shown(slot.cards);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(slot.cards[static_cast<std::size_t>(slot.storedIndex)], shown);
      // A flag of "false" says the slot has had its draw; that is what lets the second showing
      // below keep the same card.
      EXPECT_EQ(slot.flag, "false");
      drawn.push_back(shown);
    }

    // Showing the menu again keeps the active cards.
    menuPage_->SetActive(false);
    ShowMenu();
    EXPECT_EQ(Shown(menu_->mAchievementsTop), drawn[0]);
    EXPECT_EQ(Shown(menu_->mAchievementsCenter), drawn[1]);
    EXPECT_EQ(Shown(menu_->mAchievementsBottom), drawn[2]);
    // The old page is removed and a frame runs before the next seed builds its own menu and reads
    // Instance again.
    engine::Destroy(menuPage_);
    sim_.Frames(1);
  }
}

// Runs three rounds per type. The target is the base times one more than the collections made so
// far, so Passengers asks for 10, 20 and 30, and CollectCoins for 350, 700 and 1050.
TEST_F(GameMenuHandlerTest, TargetsGrowWithEveryCollectionAndCollectingPaysAndResetsProgress) {
  struct Case {
    AchievementType type;
    int base;
    void (*setProgress)(int);
    int (*collectTimes)();
  };
  const Case cases[] = {
      {AchievementType::Passengers, 10, StaticClass::SetTotalPassengersCollected, StaticClass::PassengersAchievementCollectTimes},
      {AchievementType::KingPassengers, 5, StaticClass::SetTotalKingPassengersCollected,
       StaticClass::KingPassengersAchievementCollectTimes},
      {AchievementType::CollectCoins, 350, StaticClass::SetCoinsCollectedForTarget, StaticClass::CoinsAchievementCollectTimes},
      {AchievementType::Levels, 15, StaticClass::SetLevelsUnlocked, StaticClass::LevelsAchievementCollectTimes},
  };
  MakeMenu();
  ShowMenu();
  for (const Case& c : cases) {
    GameAchivementsInfo* card = Card(c.type);
    for (int collection = 0; collection < 3; ++collection) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " collection " + std::to_string(collection));
      // The collection in the round before made the slot draw again, which may have hidden this
      // card.
      card->gameObject().SetActive(true);
      card->SetAchievementsTarget(c.type, card->mAchievementOrder);
      const int target = c.base * (collection + 1);
      EXPECT_EQ(GameAchivementsInfo::Target(c.type), target);
      EXPECT_EQ(card->mTargetText->text(), std::to_string(target));

      // One short of the target must stay locked and the exact target must unlock: in the first
      // Passengers round 9 / 10 is locked and 10 is collectable.
      c.setProgress(target - 1);
      card->ShowAchievementsData(c.type);
      EXPECT_EQ(card->mDescriptionText->text(), std::to_string(target - 1) + " / " + std::to_string(target));
      EXPECT_TRUE(card->mLockedSet->activeSelf());
      EXPECT_FALSE(card->mCollectSet->activeSelf());

      c.setProgress(target);
      card->ShowAchievementsData(c.type);
      ASSERT_TRUE(card->mCollectSet->activeSelf());
      // Read before collecting, while it is still the amount on the card; with 250, the gold below
      // must go from 1000 to 1250.
      const int reward = GameAchivementsInfo::StoredReward(c.type);
      EXPECT_TRUE(reward == 200 || reward == 250 || reward == 300) << reward;
      EXPECT_EQ(card->mRewardTextCollectSet->text(), std::to_string(reward));

      SetGold(1000);
      card->CollectSuccess();
      EXPECT_EQ(StaticClass::GetTotalGold(), 1000 + reward);
      EXPECT_EQ(c.collectTimes(), collection + 1);
      // Levels takes its progress from the unlocked levels, so collecting is not expected to bring
      // it back to zero.
      if (c.type != AchievementType::Levels) {
        EXPECT_EQ(GameAchivementsInfo::Progress(c.type), 0);
      }
      // The slot has drawn its next card at once.
      const std::string drawFlag = card->mAchievementOrder == AchievementOrder::Center ? StaticClass::CanSetAchievementCenter()
                                                                                       : StaticClass::CanSetAchievementBottom();
      EXPECT_EQ(drawFlag, "false");
    }
  }
}

TEST_F(GameMenuHandlerTest, CardFacesFollowTheTaskState) {
  MakeMenu();
  ShowMenu();
  GameAchivementsInfo* levels = Card(AchievementType::Levels);
  // With nothing collected yet the Levels target is 15, so 40 is well past it.
  StaticClass::SetLevelsUnlocked(40);
  levels->SetAchievementsTarget(AchievementType::Levels, AchievementOrder::Bottom);
  EXPECT_TRUE(levels->mCollectSet->activeSelf()) << "a level card drawn past its target is collectable at once";

  // A clean level finished before the card was drawn does not count.
  GameAchivementsInfo* clean = Card(AchievementType::WithoutCrash);
  StaticClass::SetCompletedLevelWithoutCrash("true");
  clean->SetAchievementsTarget(AchievementType::WithoutCrash, AchievementOrder::Center);
  EXPECT_TRUE(clean->mLockedSet->activeSelf());
  EXPECT_FALSE(clean->mCollectSet->activeSelf());
  // The same value set after the draw does count, once CheckAchievement looks at it.
  StaticClass::SetCompletedLevelWithoutCrash("true");
  clean->CheckAchievement();
  EXPECT_TRUE(clean->mCollectSet->activeSelf());
  SetGold(0);
  clean->CollectSuccess();
  EXPECT_EQ(StaticClass::GetTotalGold(), StaticClass::RewardAchievementWithoutCrash());
  EXPECT_EQ(StaticClass::CompletedLevelWithoutCrash(), "false");

  GameAchivementsInfo* video = Card(AchievementType::WatchVideo);
  video->CheckAchievement();
  EXPECT_TRUE(video->mCollectSet->activeSelf());
}

TEST_F(GameMenuHandlerTest, TheVideoCardPaysOnlyAfterAFinishedVideoAndThenDrawsAgain) {
  MakeMenu();
  ShowMenu();
  SetGold(0);
  // Taken before the video, because a delivered reward makes the slot draw again.
  const int reward = StaticClass::RewardAchievementVideo();
  ASSERT_GT(reward, 0);

  Press("CollectClick_WatchVideo");
  router_->OnRewardVideoMiddleClosed();
  EXPECT_EQ(StaticClass::GetTotalGold(), 0);
  EXPECT_EQ(StaticClass::CanSetAchievementTop(), "false");

  router_->DeliverReward(RewardType_Korvane::MenuWatchVideo);
  EXPECT_EQ(StaticClass::GetTotalGold(), reward);
  // The router sets the draw flag; the menu draws at once and clears it again.
  EXPECT_EQ(StaticClass::CanSetAchievementTop(), "false");
  // The top list holds nothing but the video card, so the new draw must bring that one back.
  EXPECT_NE(Shown(menu_->mAchievementsTop), nullptr);
}

// The fill is gold over price, capped at 1: 500 of 1000 gives 0.5 and 1500 gives 1. The sparkle
// stops at the same share of kBarEffectLength, and a negative sparkleX marks the case where no
// sparkle may appear.
TEST_F(GameMenuHandlerTest, UpgradeBarShowsTheWayToTheNextTrainForSale) {
  struct Case {
    const char* name;
    int gold;
    bool allBought;
    float fill;
    const char* text;
    bool pulsing;
    float sparkleX;
  };
  // With only the first train owned, the next one for gold is train 1 at 1000.
  const Case cases[] = {
      {"no gold", 0, false, 0.0f, " / 1000", false, 0.0f},
      {"half way", 500, false, 0.5f, " / 1000", false, 0.5f * GameMenuHandler::kBarEffectLength},
      {"enough", 1500, false, 1.0f, " / 1000", true, GameMenuHandler::kBarEffectLength},
      {"all bought", 0, true, 1.0f, "", true, -1.0f},
  };
  MakeMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int train = 1; train < StaticClass::TotalTrains; ++train) {
      const bool forGold = StaticClass::TrainsVideos[static_cast<std::size_t>(train)] == 0;
      // Only trains sold for gold are marked as bought; those with a video count stay locked, and
      // the bar must still read as complete.
      engine::Settings::SetInt("LockStatus" + std::to_string(train), c.allBought && forGold ? 1 : 0);
    }
    SetGold(c.gold);
    ShowMenu();
    EXPECT_FLOAT_EQ(menu_->mUpgradeFillBar->fillAmount(), c.fill);
    EXPECT_EQ(menu_->mNextLockedTrainCoinsText->text(), c.text);

    // Sampled twice: at 0.3 s the sparkle stands at the end of the fill, and by 0.8 s it must be
    // gone.
    sim_.Seconds(0.3f);
    EXPECT_EQ(menu_->mBarFillEffect->activeSelf(), c.sparkleX >= 0.0f);
    if (c.sparkleX >= 0.0f) {
      EXPECT_NEAR(menu_->mBarFillEffect->transform().localPosition().x, c.sparkleX, 0.01f);
    }
    EXPECT_EQ(menu_->mUpgradeBtn->transform().localScale() != engine::Vector3::one(), c.pulsing);
    sim_.Seconds(0.5f);
    EXPECT_FALSE(menu_->mBarFillEffect->activeSelf());
    // Hidden again so that the next case's ShowMenu is a real activation and the bar takes up the
    // new gold.
    menuPage_->SetActive(false);
  }
}

}  // namespace
