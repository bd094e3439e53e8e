#include "services/startup/AgeConfirmationPopUp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/pages/common/AgeConfirmationPage.h"
#include "outcome/PopupsHandler.h"
#include "outcome/rate/RecordingPageEvents.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameDataHandler.h"
#include "support/TestSupport.h"
#include "menu/settings/TranslatedLabels.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// The year-of-birth page as the content builds it, opened in mid-June 2024 by the device clock.
class AgeConfirmationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The replacements go in before the page is activated, because opening it already reads the
    // clock for the latest year and reports a page event.
    engine::Settings::Use(store_.get());
    engine::Device::SetPersistentDataPath(dir_.path().string());
    // Comes after the data directory has been changed, and TearDown repeats it after the device
    // reset, so that a path from one test is not carried into the next.
    GameConstants_Korvane::ResetLocalGameDataPath();
    engine::Device::SetClock([] {
      return std::chrono::sys_days{std::chrono::year{2024} / std::chrono::June / 15} + std::chrono::hours{12};
    });
    engine::Device::SetActions({.openUrl = [this](std::string_view url) { opened_.emplace_back(url); }});
    GameObject* gameDataObject = GameObject::Create("GameDataHandler");
    // The handler sits on an inactive object and is given an empty record by hand, so the tests
    // start without a birth year.
    gameDataObject->SetActive(false);
    gameData_ = gameDataObject->AddComponent<GameDataHandler>();
    gameData_->GameData.emplace();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    built_ = content::BuildAgeConfirmationPage(&canvas->transform());
    popUp_ = built_.popUp;
    built_.page->SetActive(true);
    sim_.Frames(1);
  }
  void TearDown() override {
    engine::Device::Reset();
    GameConstants_Korvane::ResetLocalGameDataPath();
    // The store belongs to this fixture and is destroyed after TearDown, so the settings must let
    // go of it here.
    engine::Settings::Use(nullptr);
  }

  // Fails if the button is missing or refuses the press, as one that is not interactable does. A
  // failed ASSERT ends this helper alone; the calling test carries on.
  void Press(const std::string& name) {
    engine::Transform* found = built_.page->transform().Find(name);
    ASSERT_NE(found, nullptr) << name;
    ASSERT_TRUE(found->gameObject().GetComponent<engine::Button>()->Press()) << name;
  }
  /// Static texts: left, centre, right; then the slide texts: left extra, left, centre, right, right extra.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (engine::Text* text : {popUp_->mTextYearLeft, popUp_->mTextYearMain, popUp_->mTextYearRight,
                               popUp_->mTextAnimLeftExtra, popUp_->mTextAnimLeft, popUp_->mTextAnimCenter,
                               popUp_->mTextAnimRight, popUp_->mTextAnimRightExtra}) {
      texts.push_back(text->text());
    }
    return texts;
  }
  static Vector3 At(engine::Text* text) { return text->transform().localPosition(); }
  static float ScaleOf(engine::Text* text) { return text->transform().localScale().x; }

  // Members are destroyed in reverse order, so the temporary directory outlives the engine that
  // may still have files in it.
  testing_support::TempDir dir_;
  testing_support::SteppedEngine sim_;
  RecordingPageEvents pages_;
  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  GameDataHandler* gameData_ = nullptr;
  content::AgeConfirmationPage built_;
  AgeConfirmationPopUp* popUp_ = nullptr;
  std::vector<std::string> opened_;
};

TEST_F(AgeConfirmationTest, OpensThirteenYearsBackWithTheYearHiddenAndOkOff) {
  EXPECT_EQ(popUp_->mLastYear, 2024);
  // 2024 from the fixed clock less 13 gives 2011. The neighbours already show 2012 and 2010, while
  // the middle stays masked until an arrow is pressed.
  EXPECT_EQ(popUp_->mCurrentYear, 2011);
  EXPECT_EQ(popUp_->mTextYearMain->text(), "----");
  EXPECT_EQ(popUp_->mTextYearLeft->text(), "2012");
  EXPECT_EQ(popUp_->mTextYearRight->text(), "2010");
  EXPECT_FALSE(popUp_->mButtonOK->interactable());
  EXPECT_FALSE(popUp_->mTextAnimCenter->gameObject().activeSelf());
  EXPECT_EQ(pages_.names, (std::vector<std::string>{"user_dob_page"}));
}

TEST_F(AgeConfirmationTest, ArrowsStepTheYearAndWrapAtBothEnds) {
  struct Case {
    int from;
    const char* arrow;
    int to;
    std::vector<std::string> texts;
  };
  // The years form a ring from 1900 to 2024, with the later year on the left. Going right from
  // 2024 gives 1900, so the static texts read 1901, 1900, 2024 and the slide texts reach one year
  // further each way, 1902 and 2023.
  const Case cases[] = {
      {2011, "RightArrowClick", 2012, {"2013", "2012", "2011", "2014", "2013", "2012", "2011", "2010"}},
      {2011, "LeftArrowClick", 2010, {"2011", "2010", "2009", "2012", "2011", "2010", "2009", "2008"}},
      // From this year onwards comes the first year; its right neighbour wraps to this year.
      {2024, "RightArrowClick", 1900, {"1901", "1900", "2024", "1902", "1901", "1900", "2024", "2023"}},
      // And back: this year's left neighbour wraps to the first year.
      {1900, "LeftArrowClick", 2024, {"1900", "2024", "2023", "1901", "1900", "2024", "2023", "2022"}},
      {1901, "LeftArrowClick", 1900, {"1901", "1900", "2024", "1902", "1901", "1900", "2024", "2023"}},
      {2023, "RightArrowClick", 2024, {"1900", "2024", "2023", "1901", "1900", "2024", "2023", "2022"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.arrow);
    // Writing the year directly saves stepping through the whole range to reach the ends.
    popUp_->mCurrentYear = c.from;
    Press(c.arrow);
    EXPECT_EQ(popUp_->mCurrentYear, c.to);
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_TRUE(popUp_->mButtonOK->interactable());
    // Outlasts the slide, so the next row presses with the texts back at rest.
    sim_.Seconds(0.2f);
  }
}

TEST_F(AgeConfirmationTest, ASlideMovesTheYearsAlongThenPutsEverythingBack) {
  // The home places are taken before the first press, since during a slide the same texts stand
  // elsewhere.
  const Vector3 leftExtra = At(popUp_->mTextAnimLeftExtra), left = At(popUp_->mTextAnimLeft),
                centre = At(popUp_->mTextAnimCenter), right = At(popUp_->mTextAnimRight),
                rightExtra = At(popUp_->mTextAnimRightExtra);

  Press("RightArrowClick");
  EXPECT_FALSE(popUp_->mTextYearMain->gameObject().activeSelf());
  EXPECT_TRUE(popUp_->mTextAnimLeftExtra->gameObject().activeSelf());
  sim_.Seconds(0.1f);
  // After 0.1 seconds the texts have moved one place to the right. The left text now stands in the
  // centre at the large scale of 1.75, and the former centre text has shrunk to 1.
  EXPECT_EQ(At(popUp_->mTextAnimCenter), right);
  EXPECT_EQ(At(popUp_->mTextAnimRight), rightExtra);
  EXPECT_EQ(At(popUp_->mTextAnimLeftExtra), left);
  EXPECT_EQ(At(popUp_->mTextAnimLeft), centre);
  EXPECT_EQ(ScaleOf(popUp_->mTextAnimCenter), 1.0f);
  EXPECT_EQ(ScaleOf(popUp_->mTextAnimLeft), 1.75f);

  sim_.Seconds(0.1f);
  EXPECT_TRUE(popUp_->mTextYearMain->gameObject().activeSelf());
  EXPECT_FALSE(popUp_->mTextAnimCenter->gameObject().activeSelf());
  // The moving texts return to their own places and scales once the static ones are shown again.
  // Without this a second slide would start one place off.
  EXPECT_EQ(At(popUp_->mTextAnimCenter), centre);
  EXPECT_EQ(At(popUp_->mTextAnimLeft), left);
  EXPECT_EQ(ScaleOf(popUp_->mTextAnimCenter), 1.75f);
  EXPECT_EQ(ScaleOf(popUp_->mTextAnimLeft), 1.0f);

  Press("LeftArrowClick");
  sim_.Seconds(0.1f);
  // The left arrow mirrors the motion: each text ends one place to the left, and the right extra
  // text comes into the right-hand place.
  EXPECT_EQ(At(popUp_->mTextAnimCenter), left);
  EXPECT_EQ(At(popUp_->mTextAnimLeft), leftExtra);
  EXPECT_EQ(At(popUp_->mTextAnimRightExtra), right);
  EXPECT_EQ(At(popUp_->mTextAnimRight), centre);
}

TEST_F(AgeConfirmationTest, APressDuringASlideStartsTheNextSlideFromHome) {
  const Vector3 centre = At(popUp_->mTextAnimCenter), right = At(popUp_->mTextAnimRight);
  Press("RightArrowClick");
  // Halfway through the slide. The second press must put the texts back home at once and then play
  // a full slide of its own, while both presses count for the year: 2011 becomes 2013.
  sim_.Seconds(0.05f);
  Press("RightArrowClick");
  EXPECT_EQ(At(popUp_->mTextAnimCenter), centre);
  sim_.Seconds(0.1f);
  EXPECT_EQ(At(popUp_->mTextAnimCenter), right);
  sim_.Seconds(0.1f);
  EXPECT_TRUE(popUp_->mTextYearMain->gameObject().activeSelf());
  EXPECT_EQ(popUp_->mCurrentYear, 2013);
}

TEST_F(AgeConfirmationTest, OkKeepsTheYearMarksTheAgeGivenAndShowsTheGamePage) {
  GameObject* managerObject = GameObject::Create("PopupsHandler");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<PopupsHandler>();
  manager->gamePlayPage = GameObject::Create("GamePlayPage");
  manager->gamePlayPage->SetActive(false);

  // OK refuses the press until a year has been chosen. The two left steps then go from 2011 to
  // 2009, the year expected in the record, in the file and in the event name.
  EXPECT_FALSE(built_.page->transform().Find("OKClick")->gameObject().GetComponent<engine::Button>()->Press());
  Press("LeftArrowClick");
  Press("LeftArrowClick");
  Press("OKClick");

  EXPECT_TRUE(gameData_->GameData->mUserDOBYearSaved);
  EXPECT_EQ(gameData_->GameData->mUserDOBYear, 2009);
  EXPECT_EQ(engine::Settings::GetInt("DOB_popup"), 1);
  // On disk at once: a kill now must not leave the setting answered and the record not.
  const auto onDisk = GameDataFromJson(gameData_->getLocalGameData(GameConstants_Korvane::LocalGameDataPath()));
  ASSERT_TRUE(onDisk);
  EXPECT_TRUE(onDisk->mUserDOBYearSaved);
  EXPECT_EQ(onDisk->mUserDOBYear, 2009);
  EXPECT_FALSE(built_.page->activeSelf());
  EXPECT_TRUE(manager->gamePlayPage->activeSelf());
  EXPECT_EQ(pages_.names.back(), "user_dob_page_user_year_2009");
}

TEST_F(AgeConfirmationTest, PrivacyPolicyOpensTheMakersPage) {
  Press("PrivacyPolicyClick");
  // Compares with the pop-up's own field, so the test holds whatever address is configured there.
  EXPECT_EQ(opened_, (std::vector<std::string>{popUp_->mPrivacyPolicyURL}));
  EXPECT_EQ(pages_.names.back(), "user_dob_page_privacypolicy");
}

TEST_F(AgeConfirmationTest, EveryLabelHasATextInEveryLanguage) { ExpectEveryLabelTranslated(*built_.page); }

}  // namespace
