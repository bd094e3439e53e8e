/*
 * Checks how a page's elements scale in one after another when it opens and scale out together
 * when it closes. Each test chooses eases or a tween type on the hidden page, activates it, steps
 * the simulated engine by fixed amounts of time and compares element scales with the expected
 * curve. The later tests interrupt one movement with another to show that the older one no longer
 * acts.
 */
#include "animation/PageTweening.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;

// Used for values in the middle of a movement, where rounding is expected. Start and end sizes are
// mostly compared exactly, since a tween has to land on them.
constexpr float kTolerance = 1e-3f;

/// A hidden page of three elements whose timings fall on whole frames: 0.5 s per element,
/// 0.25 s delay step.
class PageTweeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = GameObject::Create("Page");
    tweening_ = page_->AddComponent<PageTweening>();
    for (int i = 0; i < 3; ++i) {
      elements_.push_back(GameObject::Create("Element", &page_->transform()));
    }
    tweening_->allUI = elements_;
    tweening_->tweenTime = 0.5f;
    tweening_->tweendelay = 0.25f;
    // Hidden last, so that each test starts the opening with its own SetActive(true) after making
    // its choices.
    page_->SetActive(false);
  }

  // Reads x alone as the measure of the element's size; y and z are not checked by these tests.
  float Scale(int element) const { return elements_[static_cast<std::size_t>(element)]->transform().localScale().x; }

  testing_support::SteppedEngine sim_;
  GameObject* page_ = nullptr;
  PageTweening* tweening_ = nullptr;
  std::vector<GameObject*> elements_;
};

// Pages keep an ease as a number, so reordering the enumerators would silently give existing pages
// another curve.
TEST_F(PageTweeningTest, EaseTypesKeepTheirStoredNumbers) {
  using Ease = PageTweening::EaseType;
  EXPECT_EQ(static_cast<int>(Ease::easeInQuad), 0);
  EXPECT_EQ(static_cast<int>(Ease::easeInOutCirc), 20);
  EXPECT_EQ(static_cast<int>(Ease::linear), 21);
  EXPECT_EQ(static_cast<int>(Ease::spring), 22);
  EXPECT_EQ(static_cast<int>(Ease::easeInOutBack), 28);
  EXPECT_EQ(static_cast<int>(Ease::punch), 32);
}

TEST_F(PageTweeningTest, OpeningScalesEachElementInAfterItsOwnDelayWithTheOpeningEase) {
  tweening_->easeTypeIn = static_cast<PageTweening::EaseType>(0);  // easeInQuad, as a page stores it
  page_->SetActive(true);
  // Checked before any time passes: elements must already be at 0 on activation, or they would
  // show at full size before their delay ends.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 0.0f) << i;

  sim_.Seconds(0.25f);  // element 0 halfway, the others still waiting
  EXPECT_NEAR(Scale(0), engine::Ease(engine::EaseType::easeInQuad, 0.0f, 1.0f, 0.5f), kTolerance);
  EXPECT_NEAR(Scale(1), 0.0f, kTolerance);
  EXPECT_NEAR(Scale(2), 0.0f, kTolerance);

  sim_.Seconds(0.25f);
  EXPECT_EQ(Scale(0), 1.0f);
  EXPECT_NEAR(Scale(1), engine::Ease(engine::EaseType::easeInQuad, 0.0f, 1.0f, 0.5f), kTolerance);
  EXPECT_NEAR(Scale(2), 0.0f, kTolerance);
  sim_.Seconds(0.25f);
  EXPECT_NEAR(Scale(2), engine::Ease(engine::EaseType::easeInQuad, 0.0f, 1.0f, 0.5f), kTolerance);
  // One second in all: the last element waits two steps of 0.25 s and then takes 0.5 s.
  sim_.Seconds(0.25f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1.0f) << i;
}

TEST_F(PageTweeningTest, ReopeningRestartsEveryElementFromNothing) {
  tweening_->easeTypeIn = PageTweening::EaseType::linear;
  page_->SetActive(true);
  // Stops with the elements in different states: the first finished, the second halfway and the
  // third about to start.
  sim_.Seconds(0.5f);
  page_->SetActive(false);
  page_->SetActive(true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 0.0f) << i;

  // Only the new opening drives the elements: element 0 is where a fresh opening puts it.
  sim_.Seconds(0.25f);
  EXPECT_NEAR(Scale(0), 0.5f, kTolerance);
  // A tween left from the first opening would have brought this element to full size by now, 0.75
  // s after that opening began.
  EXPECT_NEAR(Scale(1), 0.0f, kTolerance);
}

TEST_F(PageTweeningTest, APageOfTypeOtherOnlyPutsItsElementsBackAtFullSize) {
  tweening_->tweenType = PageTweening::TweenType::Other;
  // Starting from 0.3 makes the reset visible; elements already at full size would pass without
  // it.
  for (GameObject* element : elements_) element->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  page_->SetActive(true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1.0f) << i;
  sim_.Seconds(0.25f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1.0f) << i;
}

TEST_F(PageTweeningTest, ClosingScalesEverythingOutTogetherThenHidesThePageAtFullSize) {
  // Type Other opens at full size without a movement, so the scales below come from the close
  // alone.
  tweening_->tweenType = PageTweening::TweenType::Other;
  tweening_->easeTypeOut = static_cast<PageTweening::EaseType>(4);  // easeOutCubic
  page_->SetActive(true);
  tweening_->ClosePage();

  sim_.Seconds(0.25f);  // the shared delay
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1.0f) << i;
  sim_.Seconds(0.25f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Scale(i), engine::Ease(engine::EaseType::easeOutCubic, 1.0f, 0.0f, 0.5f), kTolerance) << i;
  }
  // The page has to stay active until the scale-out ends at 0.75 s, or the movement would be cut
  // off from view.
  EXPECT_TRUE(page_->activeSelf());

  sim_.Seconds(0.25f);
  EXPECT_FALSE(page_->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1.0f) << i;
}

TEST_F(PageTweeningTest, APageReopenedAfterClosingStaysOpen) {
  page_->SetActive(true);
  sim_.Seconds(1.5f);
  tweening_->ClosePage();
  sim_.Seconds(1.0f);
  ASSERT_FALSE(page_->activeSelf());

  page_->SetActive(true);
  // Far longer than the 0.75 s a close takes, so a leftover close would have hidden the page by
  // now.
  sim_.Seconds(2.0f);
  EXPECT_TRUE(page_->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1.0f) << i;

  // Hidden by someone else halfway through a close: the close does not carry on once reopened.
  tweening_->ClosePage();
  // Halfway through the scale-out, with 0.25 s to go before the close would hide the page.
  sim_.Seconds(0.5f);
  page_->SetActive(false);
  page_->SetActive(true);
  sim_.Seconds(2.0f);
  EXPECT_TRUE(page_->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1.0f) << i;
}

TEST_F(PageTweeningTest, ClosingDuringTheOpeningStopsTheOpening) {
  tweening_->easeTypeIn = PageTweening::EaseType::linear;
  tweening_->easeTypeOut = PageTweening::EaseType::linear;
  page_->SetActive(true);
  sim_.Seconds(0.25f);
  ASSERT_NEAR(Scale(0), 0.5f, kTolerance);
  tweening_->ClosePage();
  // During the close's delay the element holds the size it was caught at.
  sim_.Seconds(0.25f);
  // An opening still running would have reached 1 here.
  EXPECT_NEAR(Scale(0), 0.5f, kTolerance);
  sim_.Seconds(0.25f);
  // The close scales from the caught size, not from full size: half of the way from 0.5 to 0 is
  // 0.25.
  EXPECT_NEAR(Scale(0), 0.25f, kTolerance);
  sim_.Seconds(0.25f);
  EXPECT_FALSE(page_->activeSelf());
}

}  // namespace
