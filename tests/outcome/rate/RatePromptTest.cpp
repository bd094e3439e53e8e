/*
 * Covers the rate prompt from the decision to open it to what a confirmed rating leaves behind.
 * The handler compares a completion count with the configuration and the game data, star presses
 * set the selection and swap the confirm button, and confirming marks the player as rated in
 * memory and on disk. Store links are caught in opened_ and page events in pages_, so the outside
 * effects can be checked. Configuration and game data must exist before ShowRatePopUp is called,
 * as it stays closed without them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingPageEvents.h"
#include "content/pages/common/RatePrompt.h"
#include "outcome/rate/OnClickRate.h"
#include "outcome/rate/RatePopHandler.h"
#include "outcome/rate/RatePopUp_Korvane.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/config/ServerDataHandler.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameDataHandler.h"
#include "support/TestSupport.h"
#include "menu/settings/TranslatedLabels.h"

namespace {

using engine::GameObject;

/// The rate prompt as the content builds it, with the configuration holder (prompt enabled at
/// completions 3, 7 and 10) and the game-data holder (not rated) beside it.
class RatePromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Settings::Use(store_.get());
    // One test runs SetUp again on the same store, so keys written earlier, such as RATED, have to
    // go.
    store_->DeleteAll();
    engine::Device::SetPersistentDataPath(dir_.path().string());
    // Comes after the data path is set, so that a path from an earlier directory does not carry
    // over.
    GameConstants_Korvane::ResetLocalGameDataPath();
    engine::Device::SetIdentity("com.korvane.tambrel", "1.0", "Tambrel");
    // Collects the links instead of opening them. The callback captures the fixture, so TearDown
    // has to reset the device before the fixture ends.
    engine::Device::SetActions({.openUrl = [this](std::string_view url) { opened_.emplace_back(url); }});
    server_ = GameObject::Create("ServerDataHandler")->AddComponent<ServerDataHandler>();
    server_->BaseData.emplace();
    server_->BaseData->RatePopUp.isEnabled = true;
    server_->BaseData->RatePopUp.levelNumbers = std::vector<int>{3, 7, 10};
    server_->BaseData->RatePopUp.isNotNowButton = true;
    // Hidden, so it keeps the record set here instead of loading one from disk.
    GameObject* gameDataObject = GameObject::Create("GameDataHandler");
    gameDataObject->SetActive(false);
    gameData_ = gameDataObject->AddComponent<GameDataHandler>();
    gameData_->GameData.emplace();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    built_ = content::BuildRatePrompt(&canvas->transform());
    sim_.Frames(1);
  }
  // Also called in the middle of a test to start over, so it must leave things ready for another
  // SetUp. The settings are detached here because store_ is destroyed with the fixture.
  void TearDown() override {
    engine::Device::Reset();
    GameConstants_Korvane::ResetLocalGameDataPath();
    engine::Settings::Use(nullptr);
  }
  /// The rated mark in the local game-data file, which a rating writes at once.
  bool RatedOnDisk() {
    // Reads the file and not the record in memory, so it proves that the rating was written. A
    // file that yields no record counts as not rated.
    const auto record = GameDataFromJson(gameData_->getLocalGameData(GameConstants_Korvane::LocalGameDataPath()));
    return record && record->isRated;
  }

  bool Open() const { return built_.popup->activeSelf(); }
  void Press(const std::string& name) {
    engine::Transform* found = built_.popup->transform().Find(name);
    ASSERT_NE(found, nullptr) << name;
    // The button reports whether it acted, so a press that is ignored fails here. An assertion
    // that fails in this helper ends the helper, not the calling test.
    ASSERT_TRUE(found->gameObject().GetComponent<engine::Button>()->Press()) << name;
  }
  std::vector<bool> Filled() const {
    std::vector<bool> filled;
    // The first child of a star is its filled picture, so its active state tells whether the star
    // is lit.
    for (GameObject* star : built_.rate->Stars) filled.push_back(star->transform().GetChild(0)->gameObject().activeSelf());
    return filled;
  }
  /// Shows the popup as the handler does and runs its first frame.
  void ShowAtListedCount() {
    // Three is the first count in the configured list, which leaves 7 and 10 for tests that open
    // the prompt again.
    built_.handler->ShowRatePopUp(3);
    ASSERT_TRUE(Open());
    sim_.Frames(1);
  }

  testing_support::TempDir dir_;
  // Declared before pages_, which creates its objects in the current engine, and therefore also
  // destroyed after it.
  testing_support::SteppedEngine sim_;
  RecordingPageEvents pages_;
  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  ServerDataHandler* server_ = nullptr;
  GameDataHandler* gameData_ = nullptr;
  content::RatePrompt built_;
  std::vector<std::string> opened_;
};

TEST_F(RatePromptTest, OpensOnlyAtTheCompletionCountsTheConfigurationLists) {
  std::vector<int> openedAt;
  // The range reaches past both ends of the list, so counts below 3, between the entries and above
  // 10 are all tried.
  for (int count = 0; count <= 12; ++count) {
    built_.handler->ShowRatePopUp(count);
    if (Open()) openedAt.push_back(count);
    // Closed after each count, or a popup left open from 3 would be counted at 4 as well.
    built_.popup->SetActive(false);
  }
  EXPECT_EQ(openedAt, (std::vector<int>{3, 7, 10}));
  EXPECT_EQ(RatePopHandler::Instance, built_.handler);
}

TEST_F(RatePromptTest, StaysClosedWhenAnyConditionFails) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    bool opens;
  };
  // Each failing row breaks a single condition, so a popup that stays closed can be put down to
  // that one. The first row shows that the set-up itself opens it.
  const Case cases[] = {
      {"all hold", [] {}, true},
      // The stored key answers the hub's own question; the prompt goes by the game data alone.
      {"only the stored rated key", [] { engine::Settings::SetInt("RATED", 1); }, true},
      {"prompt disabled", [this] { server_->BaseData->RatePopUp.isEnabled = false; }, false},
      {"no level list", [this] { server_->BaseData->RatePopUp.levelNumbers.reset(); }, false},
      {"no base record", [this] { server_->BaseData.reset(); }, false},
      {"no configuration holder", [this] { engine::Engine::Current().DestroyImmediate(&server_->gameObject()); }, false},
      {"already rated", [this] { gameData_->GameData->isRated = true; }, false},
      {"no game-data record", [this] { gameData_->GameData.reset(); }, false},
      {"no game-data holder", [this] { engine::Engine::Current().DestroyImmediate(&gameData_->gameObject()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the configuration, the game data and the prompt, because a row may have cleared
    // records or destroyed a holder. The fixture's pointers then refer to the new objects.
    TearDown();
    SetUp();
    c.spoil();
    // Seven is a listed count, so the count is never the reason for staying closed.
    built_.handler->ShowRatePopUp(7);
    EXPECT_EQ(Open(), c.opens);
  }
}

TEST_F(RatePromptTest, OpeningClearsTheStarsAndShowsLaterOnlyWhenConfigured) {
  ShowAtListedCount();
  // Lights all five stars, so that the next opening has a selection to clear.
  Press("4");
  built_.popup->SetActive(false);

  built_.handler->ShowRatePopUp(7);
  sim_.Frames(1);
  EXPECT_EQ(built_.rate->selectedStars, 0);
  EXPECT_EQ(Filled(), std::vector<bool>(5, false));
  EXPECT_TRUE(built_.rate->LaterButton->activeSelf());

  built_.popup->SetActive(false);
  server_->BaseData->RatePopUp.isNotNowButton = false;
  built_.handler->ShowRatePopUp(10);
  EXPECT_FALSE(built_.rate->LaterButton->activeSelf());
}

TEST_F(RatePromptTest, StarsChooseBetweenTheStoreAndTheThanks) {
  ShowAtListedCount();
  // Stars are named from zero, so pressing 4 selects five stars.
  Press("4");
  EXPECT_EQ(built_.rate->selectedStars, 5);
  EXPECT_TRUE(built_.rate->RateButton->activeSelf());
  EXPECT_FALSE(built_.rate->ThankYouButton->activeSelf());
  EXPECT_EQ(Filled(), std::vector<bool>(5, true));

  // A lower choice must also put out the stars above it: pressing 1 leaves two lit out of five.
  Press("1");
  EXPECT_EQ(built_.rate->selectedStars, 2);
  EXPECT_FALSE(built_.rate->RateButton->activeSelf());
  EXPECT_TRUE(built_.rate->ThankYouButton->activeSelf());
  EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false, false}));

  // These presses pin the boundary: 3 means four stars and offers the store, 2 means three stars
  // and offers the thanks.
  Press("3");
  EXPECT_TRUE(built_.rate->RateButton->activeSelf());
  EXPECT_FALSE(built_.rate->ThankYouButton->activeSelf());
  Press("2");
  EXPECT_FALSE(built_.rate->RateButton->activeSelf());
  EXPECT_TRUE(built_.rate->ThankYouButton->activeSelf());
}

TEST_F(RatePromptTest, ThreeStarsConfirmedRecordTheRatingWithoutTheStore) {
  ShowAtListedCount();
  Press("2");
  Press("ThankYouButtonClicked");
  EXPECT_FALSE(Open());
  EXPECT_TRUE(gameData_->GameData->isRated);
  EXPECT_TRUE(RatedOnDisk());
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(pages_.names.back(), "New_RatePop_Thankyou_Button_Clicked");

  // Seven is listed and would open the prompt, so it stays closed because of the rating just
  // recorded.
  built_.handler->ShowRatePopUp(7);
  EXPECT_FALSE(Open());
}

TEST_F(RatePromptTest, FiveStarsConfirmedOpenTheStorePage) {
  ShowAtListedCount();
  Press("4");
  Press("RateButtonClicked");
  EXPECT_FALSE(Open());
  EXPECT_TRUE(gameData_->GameData->isRated);
  EXPECT_TRUE(RatedOnDisk());
  // The link carries the application identifier that SetUp gave to the device.
  EXPECT_EQ(opened_, (std::vector<std::string>{"market://details?id=com.korvane.tambrel"}));
  EXPECT_EQ(pages_.names.back(), "New_RatePop_Rate_Button_Clicked");
}

TEST_F(RatePromptTest, LaterLeavesThePromptForTheNextListedCount) {
  ShowAtListedCount();
  Press("CloseButton");
  EXPECT_FALSE(Open());
  EXPECT_FALSE(gameData_->GameData->isRated);
  EXPECT_EQ(pages_.names.back(), "New_RatePop_later_Button_Clicked");

  // Later records no rating, so the next listed count opens the prompt again.
  built_.handler->ShowRatePopUp(7);
  EXPECT_TRUE(Open());
}

TEST_F(RatePromptTest, AStarNotNamedByANumberChangesNothing) {
  ShowAtListedCount();
  // Two stars are chosen first, so there is a selection that the stray star could wrongly change.
  Press("1");
  GameObject* stray = GameObject::Create("Star", &built_.popup->transform());
  stray->AddComponent<engine::Button>();
  // Calls the click method directly, because this object is not one of the prompt's own stars. Its
  // name cannot be read as a number, and the selection must stay at two.
  stray->AddComponent<OnClickRate>()->OnStarClick();
  EXPECT_EQ(built_.rate->selectedStars, 2);
  EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(RatePromptTest, EveryLabelHasATextInEveryLanguage) { ExpectEveryLabelTranslated(*built_.root); }

}  // namespace
