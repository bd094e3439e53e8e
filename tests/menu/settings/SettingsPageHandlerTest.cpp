/*
 * Drives a built settings page through its buttons and sliders, then checks the settings store,
 * the switch pictures and the engine state behind them. The fixture installs an in-memory store
 * before building the page and removes it, together with other global state, after the test. A
 * test writes the stored values first, then calls Open, then presses buttons by object name or
 * moves a slider, because opening is when stored choices are turned into pictures and slider
 * positions. The label test needs no opening and hands the page to the shared translation check.
 */
#include "menu/settings/SettingsPageHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TranslatedLabels.h"
#include "content/pages/common/SettingsPage.h"
#include "localisation/LanguageHandler.h"
#include "outcome/PopupsHandler.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/effects/HazardOutline.h"
#include "state/AccessibilityOptions.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Settings;

/// The settings page as the content builds it, on a canvas, with an audio system and a store.
class SettingsPageTest : public ::testing::Test {
 protected:
  // The store is installed before the page is built, so anything the page reads or writes from
  // then on lands in this test's store.
  void SetUp() override {
    Settings::Use(store_.get());
    engine::Device::SetActions({.openUrl = [this](std::string_view url) { opened_.emplace_back(url); }});
    audio_ = &sim_.engine().AddSystem<engine::AudioSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    built_ = content::BuildSettingsPage(&canvas->transform());
    // The two names only have to differ: the tests compare the switches' sprites with them to tell
    // on from off.
    built_.handler->mActiveSprite = "switch_on.png";
    built_.handler->mDeActiveSprite = "switch_off.png";
  }
  // Text scale, device actions and the current store are global and would carry over into the next
  // test. The store and the link action also refer to members of this fixture, so they must be
  // unhooked before it is destroyed.
  void TearDown() override {
    engine::Text::SetSizeScale(1.0f);
    engine::Device::Reset();
    Settings::Use(nullptr);
  }

  // Values that should show on opening have to be stored before this call. The frame lets the
  // newly active page run its first update.
  void Open() {
    built_.page->SetActive(true);
    sim_.Frames(1);
  }
  // Looks the button up by object name below the page. An absent child gives false, which the
  // callers' ASSERT_TRUE turns into a stop; a child that is found must carry a Button.
  bool Press(const std::string& handler) {
    engine::Transform* button = built_.page->transform().Find(handler);
    return button && button->gameObject().GetComponent<engine::Button>()->Press();
  }
  const std::string& SoundSwitch() const { return built_.handler->mAudio->sprite(); }
  const std::string& VibrationSwitch() const { return built_.handler->mVibration->sprite(); }

  // Declared first and so destroyed last: audio_ and built_ point to objects that live in this
  // engine.
  testing_support::SteppedEngine sim_;
  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  engine::AudioSystem* audio_ = nullptr;
  content::SettingsPage built_;
  std::vector<std::string> opened_;
};

TEST_F(SettingsPageTest, OpeningShowsTheStoredChoicesWithAMissingSoundCountedAsOff) {
  struct Case {
    std::optional<std::string> sound;
    std::optional<std::string> vibration;
    const char* soundSwitch;
    const char* vibrationSwitch;
  };
  // A missing sound shows as off but a missing vibration as on. Stored texts are matched exactly,
  // so "TRUE" and "yes" both show as off.
  const Case cases[] = {
      {std::nullopt, std::nullopt, "switch_off.png", "switch_on.png"},
      {"true", "false", "switch_on.png", "switch_off.png"},
      {"false", "true", "switch_off.png", "switch_on.png"},
      {"TRUE", "yes", "switch_off.png", "switch_off.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soundSwitch + std::string(" / ") + c.vibrationSwitch);
    // Clears the previous row's values, so that nullopt means a missing key wherever a row stands
    // in the table.
    store_->DeleteAll();
    if (c.sound) Settings::SetString("SoundStatus", *c.sound);
    if (c.vibration) Settings::SetString("VibrationStatus", *c.vibration);
    // Shown beforehand, so that finding it hidden below proves that opening the settings page
    // closed it.
    built_.languagePage->SetActive(true);
    Open();
    EXPECT_EQ(SoundSwitch(), c.soundSwitch);
    EXPECT_EQ(VibrationSwitch(), c.vibrationSwitch);
    // An empty optional never equals "true", so a missing sound expects the inactive colour, just
    // like a stored "false".
    EXPECT_EQ(built_.handler->mAudio->color(), c.sound == "true" ? built_.handler->mActiveColor : built_.handler->mDeActiveColor);
    EXPECT_FALSE(built_.languagePage->activeSelf());
    // Hidden again so that the next row's Open really turns the page on and has it read the store
    // anew.
    built_.page->SetActive(false);
  }
}

TEST_F(SettingsPageTest, TheSoundSwitchStoresTheChoiceAndHoldsOrReleasesEverySoundAtOnce) {
  // Stored as on first: a missing value counts as off, and the first press would then switch the
  // sound on.
  Settings::SetString("SoundStatus", "true");
  Open();

  ASSERT_TRUE(Press("ButtonAudioClick"));
  EXPECT_EQ(Settings::GetString("SoundStatus"), "false");
  EXPECT_TRUE(audio_->allPaused());
  EXPECT_EQ(SoundSwitch(), "switch_off.png");

  ASSERT_TRUE(Press("ButtonAudioClick"));
  EXPECT_EQ(Settings::GetString("SoundStatus"), "true");
  EXPECT_FALSE(audio_->allPaused());
  EXPECT_EQ(SoundSwitch(), "switch_on.png");
}

TEST_F(SettingsPageTest, TheVibrationSwitchFlipsTheStoredChoiceWhichStartsOn) {
  Open();
  ASSERT_TRUE(Press("ButtonVibrationClick"));
  EXPECT_EQ(Settings::GetString("VibrationStatus"), "false");
  EXPECT_EQ(VibrationSwitch(), "switch_off.png");
  ASSERT_TRUE(Press("ButtonVibrationClick"));
  EXPECT_EQ(Settings::GetString("VibrationStatus"), "true");
  EXPECT_EQ(VibrationSwitch(), "switch_on.png");
  // Neither opening the page nor flipping the vibration may write the sound's key, which this test
  // never set.
  EXPECT_FALSE(Settings::HasKey("SoundStatus"));
}

TEST_F(SettingsPageTest, LinksOpenTheMakersPagesAndTheLanguageButtonShowsTheLanguagePage) {
  Open();
  ASSERT_TRUE(Press("ButtonWebsiteClick"));
  ASSERT_TRUE(Press("ButtonTermsofUseClick"));
  ASSERT_TRUE(Press("ButtonPrivacyPolicyClick"));
  const std::string root = built_.handler->mWebsiteRoot;
  // opened_ keeps the order of the presses, so the bare root belongs to the website button.
  EXPECT_EQ(opened_, (std::vector<std::string>{root, root + "/userlicenseagreement.html", root + "/privacypolicy.html"}));

  ASSERT_TRUE(Press("ButtonLanguageSelectionClick"));
  EXPECT_TRUE(built_.languagePage->activeInHierarchy());
  // The current language's button looks apart from the others.
  const auto picture = [this](int language) {
    engine::Transform* button = built_.languagePage->transform().Find("OnLanguageSelect" + std::to_string(language));
    return button ? button->gameObject().GetComponent<engine::Image>()->sprite() : std::string("(missing)");
  };
  // Index 0 is compared with 1 and any other index with 0, so the test does not depend on the
  // language it starts in.
  const int current = LanguageHandler::currentLanguageIndex();
  const int other = current == 0 ? 1 : 0;
  EXPECT_FALSE(picture(current).empty());
  EXPECT_FALSE(picture(other).empty());
  EXPECT_NE(picture(current), picture(other));
}

TEST_F(SettingsPageTest, CloseGoesBackToTheRunScenesMenuPage) {
  // The page manager's lookups only: kept hidden so that it lays out no pages of its own.
  GameObject* managerObject = GameObject::Create("PopupsHandler");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<PopupsHandler>();
  GameObject* menu = GameObject::Create("MenuPage");
  // Hidden at first, so that finding it active at the end shows that the close button brought it
  // up.
  menu->SetActive(false);
  manager->menuPage = menu;
  manager->settingsPage = built_.page;
  Open();

  ASSERT_TRUE(Press("ButtonCloseClick"));
  EXPECT_FALSE(built_.page->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
}

TEST_F(SettingsPageTest, TheOptionSwitchesAreStoredLikeTheOthersAndTakeEffectAtOnce) {
  // An obstacle of the run, with its outline following the high-contrast switch.
  GameObject* obstacle = GameObject::Create("Obstacle");
  auto* shape = obstacle->AddComponent<engine::MeshRenderer>();
  // The high-contrast row expects this colour on the mesh's outline while the switch is on, and
  // something else while it is off.
  obstacle->AddComponent<HazardOutline>()->color = engine::Color::FromRgb(0x00ffdd);
  struct Case {
    const char* handler;
    std::string_view key;
    // A pointer to member lets the table name each switch's picture without a handler at hand;
    // inEffect asks the engine, not the store, whether the option works.
    engine::Image* SettingsPageHandler::*picture;
    std::function<bool()> inEffect;
  };
  const Case cases[] = {
      {"ButtonReducedMotionClick", AccessibilityOptions::REDUCED_MOTION, &SettingsPageHandler::mReducedMotion,
       [] { return engine::Tween::reducedMotion(); }},
      {"ButtonHighContrastClick", AccessibilityOptions::HIGH_CONTRAST, &SettingsPageHandler::mHighContrast,
       [shape] { return shape->outline == engine::Color::FromRgb(0x00ffdd); }},
      {"ButtonLargerTextClick", AccessibilityOptions::LARGER_TEXT, &SettingsPageHandler::mLargerText,
       [] { return engine::Text::sizeScale() == AccessibilityOptions::kLargerTextScale; }},
  };
  Open();
  // Each row switches its option on and off again, so the next row does not start with it still
  // on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    engine::Image* picture = built_.handler->*c.picture;
    EXPECT_EQ(picture->sprite(), "switch_off.png");
    EXPECT_FALSE(c.inEffect());
    ASSERT_TRUE(Press(c.handler));
    EXPECT_EQ(Settings::GetString(c.key), "true");
    EXPECT_EQ(picture->sprite(), "switch_on.png");
    EXPECT_TRUE(c.inEffect());
    ASSERT_TRUE(Press(c.handler));
    EXPECT_EQ(Settings::GetString(c.key), "false");
    EXPECT_FALSE(c.inEffect());
  }
}

TEST_F(SettingsPageTest, TheVolumeSlidersStoreWholePercentsAndSetTheirGroupsVolumes) {
  Settings::SetInt(AccessibilityOptions::EFFECTS_VOLUME, 70);
  Open();
  engine::Slider* music = built_.handler->mMusicVolume;
  engine::Slider* effects = built_.handler->mEffectsVolume;
  // Never set, the music is at full volume; the stored effects volume shows as it stands.
  EXPECT_FLOAT_EQ(music->value(), 1.0f);
  EXPECT_EQ(built_.handler->mMusicVolumeText->text(), "100 %");
  EXPECT_FLOAT_EQ(effects->value(), 0.7f);
  EXPECT_EQ(built_.handler->mEffectsVolumeText->text(), "70 %");

  // 0.304 lies between whole percents: 30 is stored, and the group plays at 0.3, the stored
  // percent, not at the slider's raw value.
  music->SetValue(0.304f);
  EXPECT_EQ(Settings::GetInt(AccessibilityOptions::MUSIC_VOLUME), 30);
  EXPECT_EQ(built_.handler->mMusicVolumeText->text(), "30 %");
  EXPECT_FLOAT_EQ(audio_->groupVolume(engine::AudioSource::Group::Music), 0.3f);
  EXPECT_FLOAT_EQ(audio_->groupVolume(engine::AudioSource::Group::Effects), 0.7f) << "one slider moved the other";
  // Zero has to be kept as a value of its own, since a volume that was never set means full
  // volume.
  effects->SetValue(0.0f);
  EXPECT_EQ(Settings::GetInt(AccessibilityOptions::EFFECTS_VOLUME), 0);
  EXPECT_FLOAT_EQ(audio_->groupVolume(engine::AudioSource::Group::Effects), 0.0f);
  // The sound switch is a switch of its own: it leaves the volumes as they are.
  Settings::SetString("SoundStatus", "true");
  ASSERT_TRUE(Press("ButtonAudioClick"));
  EXPECT_EQ(Settings::GetInt(AccessibilityOptions::MUSIC_VOLUME), 30);
}

// The page can stay unopened, as the check also walks hidden labels. It brings its own TextReader
// and puts the language back afterwards.
TEST_F(SettingsPageTest, EveryLabelHasATextInEveryLanguage) { ExpectEveryLabelTranslated(*built_.page); }

}  // namespace
