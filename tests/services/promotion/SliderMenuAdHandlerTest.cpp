/*
 * Drives the promoted-games side icon and its slider with fed pointer input and stepped frames.
 * Build puts the same games and version into the configuration and the saved record, then
 * constructs the handler and slider on a 1280 by 720 canvas. The icon tests vary the installed or
 * stored games and call ShowMenuAdIcon, which leaves the games on offer in pkgs; the slider tests
 * open the page and follow ShowingItem and the content position. Build has to run first in a test,
 * because it fills the member that the helpers read.
 */
#include "services/promotion/SliderMenuAdHandler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/pages/CrossPromotion.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/promotion/PromotionFixture.h"
#include "services/promotion/SliderView_Item_korvane.h"
#include "services/promotion/SliderView_Korvane.h"

namespace {

using promotion_test::PromotionTest;

const std::vector<std::string> kGames = {"com.korvane.bus0", "com.korvane.bus1", "com.korvane.bus2"};

/// The side icon and slider built as the menu page holds them, over stored promoted games.
class SideIconTest : public PromotionTest {
 protected:
  // The configured and the stored version agree here, so the icon can be expected without more
  // setup. Tests that need a mismatch change the stored side afterwards.
  void Build(const std::vector<std::string>& games, int version = 3) {
    common.MiniMoreGames.isEnabled = true;
    common.MiniMoreGames.version = version;
    common.MiniMoreGames.miniGamesPkg = games;
    StartServices();
    gameData->GameData->miniMoregames = games;
    gameData->GameData->miniMoregamesVersion = version;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({1280.0f, 720.0f});
    engine::Engine::Current().BeginConstruction();
    built = content::promotion::BuildCrossPromotion(&canvas->transform());
    engine::Engine::Current().EndConstruction();
    steps().Frames(1);
  }

  bool IconShown() const { return built.sideIcon->activeInHierarchy(); }
  std::string IconPicture() const { return built.handler->SliderMenuAdIcon->sprite(); }
  // Item 0 rests at 0 and item 1 at -1280, one canvas width to the left, so this value tells which
  // item is in view and how far a glide has come.
  float ContentX() const { return built.slider->Content->anchoredPosition().x; }

  // Each event gets a frame of its own, so the slider sees every move as separate motion. The
  // release repeats the last position and adds no movement; with no moves it lands on the press
  // point, which makes a tap.
  void Drag(float fromX, std::vector<float> moves) {
    engine::Input::FeedPointerDown(fromX, 360.0f);
    steps().Frames(1);
    for (float x : moves) {
      engine::Input::FeedPointerMove(x, 360.0f);
      steps().Frames(1);
    }
    engine::Input::FeedPointerUp(moves.empty() ? fromX : moves.back(), 360.0f);
    steps().Frames(1);
  }

  content::promotion::CrossPromotion built;
};

TEST_F(SideIconTest, IconIsOfferedOnlyForAFittingDownloadedSet) {
  struct Case {
    const char* name;
    bool online;
    bool enabled;
    // An absent value stands for nothing downloaded, an empty list for a downloaded set without
    // games. Neither gives an icon.
    std::optional<std::vector<std::string>> stored;
    int storedVersion;
    bool shown;
  };
  // The configured version stays 3 throughout. Stored version 2 hides the icon only while online
  // and enabled; offline, or with the feature not enabled, the versions need not match and the
  // older set is still offered.
  const Case cases[] = {
      {"online, enabled, same version", true, true, kGames, 3, true},
      {"online, enabled, older set", true, true, kGames, 2, false},
      {"online, enabled, nothing downloaded", true, true, std::nullopt, 3, false},
      {"online, not enabled, older set", true, false, kGames, 2, true},
      {"offline, older set", false, true, kGames, 2, true},
      {"offline, empty set", false, true, std::vector<std::string>{}, 3, false},
      {"offline, nothing downloaded", false, true, std::nullopt, 3, false},
  };
  Build(kGames);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub->isInternetAvailable = c.online;
    config->CommonData->MiniMoreGames.isEnabled = c.enabled;
    gameData->GameData->miniMoregames = c.stored;
    gameData->GameData->miniMoregamesVersion = c.storedVersion;
    // Hiding the icon and emptying pkgs keeps one row's result from passing for the next row's.
    built.handler->ShowMoreGamesSideOff();
    built.handler->pkgs.clear();

    built.handler->ShowMenuAdIcon();
    EXPECT_EQ(IconShown(), c.shown);
  }
}

TEST_F(SideIconTest, IconShowsARandomNotInstalledGameByItsDownloadPosition) {
  installed = {"com.korvane.bus1"};
  Build(kGames);
  std::set<std::string> pictures;
  // The pick is random, so it is repeated until both candidates can be expected to turn up. If the
  // two are equally likely, 40 draws miss one of them about once in 2^39 runs.
  for (int i = 0; i < 40; ++i) {
    built.handler->ShowMenuAdIcon();
    ASSERT_TRUE(IconShown());
    pictures.insert(IconPicture());
  }
  // Pictures are numbered by place in the downloaded set, not among the games left over: with bus1
  // installed, bus2 keeps number 2 although it is second in pkgs. The two entries in pkgs also
  // show that 40 calls do not pile up duplicates.
  EXPECT_EQ(pictures, (std::set<std::string>{DataFile("AD0_I.png"), DataFile("AD2_I.png")}));
  EXPECT_EQ(built.handler->pkgs, (std::vector<std::string>{"com.korvane.bus0", "com.korvane.bus2"}));

  built.handler->ShowMoreGamesSideOff();
  EXPECT_FALSE(IconShown());
}

TEST_F(SideIconTest, IconStaysHiddenWhenEveryGameIsInstalled) {
  installed = {kGames.begin(), kGames.end()};
  Build(kGames);
  built.handler->ShowMenuAdIcon();
  EXPECT_FALSE(IconShown());
}

TEST_F(SideIconTest, SliderOpensAtTheIconsGameAndItsStoreButtonOpensThatGame) {
  installed = {"com.korvane.bus1"};
  Build(kGames);
  built.handler->ShowMenuAdIcon();
  // Overrides the random pick. Index 1 counts within pkgs, which holds bus0 and bus2, so the
  // slider should open at bus2.
  built.handler->iconIndex = 1;
  built.handler->OnIconClick();
  steps().Frames(30);

  SliderView_Korvane* slider = built.slider;
  ASSERT_EQ(slider->items.size(), 2u);
  EXPECT_EQ(slider->items[0]->picture->sprite(), DataFile("AD0.jpg"));
  EXPECT_EQ(slider->items[1]->picture->sprite(), DataFile("AD2.jpg"));
  EXPECT_EQ(slider->ShowingItem, 1);
  EXPECT_FLOAT_EQ(ContentX(), -1280.0f);

  // The call is made on item 0, yet the store page expected is that of bus2, the game at showing
  // index 1, and not that of item 0's own picture.
  slider->items[0]->DownloadNow();
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.korvane.bus2"}));

  built.handler->OnSliderAdClose();
  EXPECT_FALSE(built.sliderPage->activeSelf());
  EXPECT_TRUE(IconShown());
}

TEST_F(SideIconTest, SliderChoosesByFlickOrLongDragAndWrapsAtBothEnds) {
  Build(kGames);
  built.handler->ShowMenuAdSlider();
  steps().Frames(1);
  SliderView_Korvane* slider = built.slider;
  ASSERT_EQ(slider->items.size(), 3u);

  struct Step {
    const char* name;
    float from;
    std::vector<float> moves;
    int showing;
  };
  // The screen is 1280 wide: a drag decides by distance past 320 pixels.
  const Step steps_[] = {
      {"flick right on the first item wraps to the last", 600.0f, {640.0f}, 2},
      {"flick left on the last item wraps to the first", 600.0f, {560.0f}, 0},
      {"flick left", 600.0f, {500.0f}, 1},
      {"tap", 600.0f, {}, 1},
      {"short drag ending still", 600.0f, {500.0f, 500.0f}, 1},
      {"long drag left ending still", 900.0f, {700.0f, 500.0f, 500.0f}, 2},
      {"long drag right ending still", 200.0f, {400.0f, 600.0f, 600.0f}, 1},
  };
  for (const Step& s : steps_) {
    SCOPED_TRACE(s.name);
    Drag(s.from, s.moves);
    EXPECT_EQ(slider->ShowingItem, s.showing);
    EXPECT_FALSE(slider->isDragging);
  }
  // A click pressed and released within one frame is a tap as well, whatever the last flick.
  engine::Input::FeedPointerDown(600.0f, 360.0f);
  engine::Input::FeedPointerUp(600.0f, 360.0f);
  steps().Frames(1);
  EXPECT_EQ(slider->ShowingItem, 1);

  // Setting the index directly puts the arrows at the edge: Left from 0 wraps to 2, and Right from
  // 2 wraps back to 0.
  slider->ShowingItem = 0;
  slider->Arrow("Left");
  EXPECT_EQ(slider->ShowingItem, 2);
  slider->Arrow("Right");
  EXPECT_EQ(slider->ShowingItem, 0);
}

TEST_F(SideIconTest, ContentGlidesToTheChosenItemAtTheFlickSpeedAndTheDotsFollow) {
  Build(kGames);
  built.handler->ShowMenuAdSlider();
  steps().Frames(1);
  SliderView_Korvane* slider = built.slider;
  const auto dots = built.handler->Dots->GetComponentsInChildren<engine::Image>();
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_EQ(dots[0]->color(), slider->CheckedImage);

  // A slow flick glides at the settling speed, a fast one at most at 100 units a frame.
  Drag(600.0f, {590.0f});
  EXPECT_EQ(slider->ShowingItem, 1);
  EXPECT_FLOAT_EQ(slider->delta.x, 50.0f);
  // The release frame already glides.
  EXPECT_FLOAT_EQ(ContentX(), -50.0f);
  steps().Frames(1);
  EXPECT_FLOAT_EQ(ContentX(), -100.0f);
  EXPECT_EQ(dots[1]->color(), slider->CheckedImage);
  EXPECT_EQ(dots[0]->color(), slider->UnCheckedImage);

  Drag(600.0f, {900.0f});
  EXPECT_EQ(slider->ShowingItem, 0);
  EXPECT_FLOAT_EQ(slider->delta.x, 100.0f);
  // At 100 units a frame, 60 frames cover far more than the 1280 between two items, so landing
  // exactly on 0 also shows that the glide stops at its target instead of running past it.
  steps().Frames(60);
  EXPECT_FLOAT_EQ(ContentX(), 0.0f);
  EXPECT_FLOAT_EQ(slider->Content->anchoredPosition().y, 0.0f);
}

}  // namespace
