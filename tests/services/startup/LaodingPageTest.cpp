/*
 * Takes a loading page through an asynchronous scene change, one frame at a time. SetUp registers
 * both scenes, loads the first and keeps a pointer to its page, which stays inactive until a test
 * has named the target scene. Activating the page resets its fill, shows one hint and starts the
 * load; the tests then sample text and fill per frame, or check that an unknown target changes
 * nothing.
 */
#include "services/startup/LaodingPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StaticClass.h"
#include "support/TestSupport.h"

namespace {

/// Two registered scenes: "FromScene" holds a loading page with three hints, "ToScene" a marker.
class LaodingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These fields are static and outlive a test, so they are reset before and after each one.
    StaticClass::ResetProcessFields();
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::InitState(3);
    sim_.engine().RegisterScene({"FromScene", 1, [this] {
                                   engine::GameObject* page = engine::GameObject::Create("LoadingPage");
                                   page_ = page->AddComponent<LaodingPage>();
                                   page_->fillImage = engine::GameObject::Create("Fill", &page->transform())->AddComponent<engine::Image>();
                                   // A fill other than zero, so that the later check for 0 proves
                                   // the page resets it.
                                   page_->fillImage->SetFillAmount(0.7f);
                                   page_->percentText = engine::GameObject::Create("Percent", &page->transform())->AddComponent<engine::Text>();
                                   for (int i = 0; i < 3; ++i) {
                                     page_->allHints.push_back(engine::GameObject::Create("Hint", &page->transform()));
                                   }
                                   page->SetActive(false);
                                 }});
    sim_.engine().RegisterScene({"ToScene", 2, [] { engine::GameObject::Create("Marker"); }});
    sim_.engine().LoadScene("FromScene");
    sim_.Frames(1);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override { StaticClass::ResetProcessFields(); }

  testing_support::SteppedEngine sim_;
  LaodingPage* page_ = nullptr;
};

TEST_F(LaodingPageTest, ShowsProgressOfTheNamedSceneAndSwitchesOnlyOnceItReachesNinetyPercent) {
  // The name has to be set before activation, because that is when the page begins loading.
  StaticClass::sceneNameToLoad = "ToScene";
  page_->gameObject().SetActive(true);
  EXPECT_EQ(page_->fillImage->fillAmount(), 0.0f);
  int shownHints = 0;
  for (engine::GameObject* hint : page_->allHints) shownHints += hint->activeSelf() ? 1 : 0;
  EXPECT_EQ(shownHints, 1);

  // The load holds at 0.9 until the page lets it go.
  std::vector<std::string> texts;
  std::vector<float> fills;
  // The limit of ten samples ends the loop if the load never finishes.
  while (engine::SceneManager::GetActiveScene().name == "FromScene" && texts.size() < 10) {
    sim_.Frames(1);
    // The page belongs to the scene that has just been replaced, so it must not be read any more.
    if (engine::SceneManager::GetActiveScene().name != "FromScene") break;
    texts.push_back(page_->percentText->text());
    fills.push_back(page_->fillImage->fillAmount());
  }
  // The page releases the load in the frame the load reaches 0.9 (shown as 100%), and the new
  // scene replaces this one at the end of that same frame.
  EXPECT_EQ(texts, (std::vector<std::string>{"0%", "33%", "67%"}));
  EXPECT_NEAR(fills[1], 1.0f / 3.0f, 1e-5f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ToScene");
  EXPECT_NE(engine::GameObject::Find("Marker"), nullptr);
}

TEST_F(LaodingPageTest, AnUnknownSceneLeavesThePageWhereItIs) {
  StaticClass::sceneNameToLoad = "NoSuchScene";
  page_->gameObject().SetActive(true);
  // One frame more than the successful load above needs, so a switch would have happened by now.
  sim_.Frames(5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "FromScene");
}

}  // namespace
