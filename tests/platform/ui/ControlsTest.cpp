/*
 * Drives the image, toggle, dropdown, scroll and slider controls through a running scene and
 * checks their state and what their listeners hear. The interaction tests feed pointer input in
 * screen pixels, with the canvas centre at (640, 360) and y growing upward, then compare value,
 * visuals and recorded notifications. Fixtures build a new scene for each test, so the recorded
 * lists and counters start empty. Raw pointer feeds need a frame after them before their effect is
 * checked.
 */
#include "platform/core/Input.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Image;
using engine::Input;

TEST(ImageFill, AmountIsKeptWithinZeroAndOne) {
  struct Case {
    float given, kept;
  };
  // NaN needs its own case because every ordered comparison with it is false, so a plain min/max
  // clamp can let it through; here it must end as 0.
  const Case cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {3.2f, 1.0f}, {NAN, 0.0f}};
  testing_support::SteppedEngine scene;
  auto* image = engine::GameObject::Create("Bar")->AddComponent<Image>();
  image->SetType(Image::Type::Filled);
  for (auto method : {Image::FillMethod::Horizontal, Image::FillMethod::Radial360}) {
    image->SetFillMethod(method);
    for (const Case& c : cases) {
      image->SetFillAmount(c.given);
      EXPECT_FLOAT_EQ(image->fillAmount(), c.kept) << c.given;
    }
  }
}

TEST(ImageSprite, SettingASpriteAgainTellsTheRendererToReload) {
  testing_support::SteppedEngine scene;
  auto* image = engine::GameObject::Create("Ad")->AddComponent<Image>();
  image->SetSprite("/data/AD0.jpg");
  const auto first = image->spriteVersion();
  image->SetSprite("/data/AD0.jpg");
  // The path is the same both times, so comparing paths would show no change. The version has to
  // move for a file rewritten under the same name to be loaded again.
  EXPECT_NE(image->spriteVersion(), first);
}

TEST(ToggleControl, PressFlipsAndNotifiesQuietSetDoesNot) {
  ui_test::UiScene scene;
  auto* rt = scene.Element("Privacy", scene.canvas->transform(), {0, 0}, {100, 100});
  auto* check = engine::GameObject::Create("Check", &rt->transform());
  auto* toggle = rt->gameObject().AddComponent<engine::Toggle>();
  toggle->SetGraphic(check);
  std::vector<bool> heard;
  toggle->onValueChanged().Connect([&](bool on) { heard.push_back(on); });

  // The toggle starts on, so this first press turns it off and hides the check graphic.
  scene.Tap(640, 360);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->activeSelf());
  toggle->SetIsOn(false);  // unchanged: no notification
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->activeSelf());
  // Three changes were asked for but one was heard: the tap reported false, the repeated false
  // changed nothing, and the quiet set updated only the state and the graphic.
  EXPECT_EQ(heard, std::vector<bool>{false});
}

class DropdownControl : public ::testing::Test {
 protected:
  DropdownControl() {
    auto* rt = scene.Element("Language", scene.canvas->transform(), {0, 0}, {300, 60});
    dropdown = rt->gameObject().AddComponent<engine::Dropdown>();
    dropdown->SetOptions({"English", "Deutsch", "Espanol"});
    dropdown->SetRowHeight(50);
    dropdown->onValueChanged().Connect([this](int v) { heard.push_back(v); });
  }

  ui_test::UiScene scene;
  engine::Dropdown* dropdown = nullptr;
  std::vector<int> heard;
};

TEST_F(DropdownControl, PressOpensThenARowPicksIt) {
  scene.Tap(640, 360);
  // An assertion that stops the test, since the next tap means nothing unless the list is open.
  ASSERT_TRUE(dropdown->expanded());
  // The control spans y 330..390; rows of 50 px stack below it.
  scene.Tap(640, 330 - 2 * 50 - 25);
  EXPECT_FALSE(dropdown->expanded());
  // Rows count from 0 downward: the tap at y = 330 - 100 - 25 = 205 skips two 50 px rows and lands
  // in the middle of the third, index 2.
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText(), "Espanol");
  EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(DropdownControl, PressOutsideTheOpenListOnlyClosesIt) {
  int clicks = 0;
  scene.MakeButton("Other", scene.canvas->transform(), {400, 200}, &clicks);
  scene.Tap(640, 360);
  // This is the centre of the other button, which would count a click if the closing press were
  // passed on.
  scene.Tap(640 + 400, 360 + 200);
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(clicks, 0) << "the press that closes the list goes nowhere else";
  EXPECT_TRUE(heard.empty());
}

TEST_F(DropdownControl, ValueStaysWithinTheOptions) {
  // Three options allow indices 0 to 2, so 7 is held at 2. Cutting the list to one option then
  // pulls the stored 2 down to 0, and an empty list must still give a caption, the empty string.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetOptions({"English"});
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->SetOptions({});
  EXPECT_EQ(dropdown->captionText(), "");
}

// A 300-unit viewport over a 1000-unit list whose rows are buttons.
class ScrollList : public ::testing::Test {
 protected:
  ScrollList() {
    auto* viewport = scene.Element("Friends", scene.canvas->transform(), {0, 0}, {400, 300});
    view = viewport->gameObject().AddComponent<engine::ScrollView>();
    content = scene.Element("Content", viewport->transform(), {0, 0}, {0, 1000});
    // Anchored across the viewport's top edge, the content takes the viewport's width plus a size
    // delta of 0, and stays 1000 high. With the pivot on its top edge, an anchored y of 0 means
    // scrolled to the top, and scrolling down raises y.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    view->SetContent(content);
    // First row at the top of the content; the last one 900 units further down.
    auto* first = scene.MakeButton("Row0", content->transform(), {0, 0}, &firstRow, {400, 100});
    first->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Half the row's height of 100 below the content's top, so the row fills the first 100 units.
    first->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -50});
  }

  ui_test::UiScene scene;
  engine::ScrollView* view = nullptr;
  engine::RectTransform* content = nullptr;
  int firstRow = 0;
};

TEST_F(ScrollList, WheelAndDragMoveTheContentWithinItsRange) {
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
  view->Wheel(1);  // already at the top
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);

  // The pointer is put over the list first, because the wheel step below goes through the event
  // system and not straight to the view.
  Input::FeedPointerMove(640, 360);
  scene.events->FeedWheel(-7);  // 7 steps of 40 units down the list
  scene.Frames(1);
  // The scroll range is content minus viewport, 1000 - 300 = 700, and 1 is the top: 280 units down
  // gives 0.6.
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f - 280.0f / 700.0f, 1e-4f);

  Input::FeedPointerDown(640, 300);
  scene.Frames(1);
  Input::FeedPointerMove(640, 300 + 5000);  // drag far up: stops at the bottom of the list
  scene.Frames(1);
  Input::FeedPointerUp(640, 5300);
  scene.Frames(1);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-4f);

  view->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollList, RowsScrolledOutOfTheViewportTakeNoPress) {
  // The viewport spans y 210 to 510, so the first row covers 410 to 510 and this hits its centre
  // at 460.
  scene.Tap(640, 360 + 150 - 50);  // first row, in view
  EXPECT_EQ(firstRow, 1);
  view->SetVerticalNormalizedPosition(0.0f);  // first row now far above the viewport
  const auto corners = engine::GameObject::Find("Row0")->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Aims at the row's own centre, now 700 units higher at y = 1160, so only the viewport's
  // clipping and bounds can keep the count at 1.
  scene.Tap(640, (corners[0].y + corners[1].y) / 2);
  EXPECT_EQ(firstRow, 1);
}

// A slider 400 pixels wide across the middle of the screen, x from 440 to 840.
class SliderControl : public ::testing::Test {
 protected:
  SliderControl() {
    slider = scene.Element("Volume", scene.canvas->transform(), {0, 0}, {400, 40})->gameObject().AddComponent<engine::Slider>();
    fill = scene.Element("Fill", slider->transform(), {0, 0}, {400, 40})->gameObject().AddComponent<Image>();
    fill->SetType(Image::Type::Filled);
    slider->SetFill(&fill->gameObject());
    slider->onValueChanged().Connect([this](float v) { heard.push_back(v); });
  }
  ui_test::UiScene scene;
  engine::Slider* slider = nullptr;
  Image* fill = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderControl, APressSetsTheValueWhereItLandsAndADragFollows) {
  // The value is the distance along the width: (540 - 440) / 400 = 0.25. The later moves give 0.75
  // and then 1.4, held at 1. Their y of 330 is below the slider's 340 to 380, so a drag keeps hold
  // after leaving the control.
  Input::FeedPointerDown(540, 360);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  // Held and dragged past its end: the value stops at the end.
  Input::FeedPointerMove(740, 330);
  scene.Frames(1);
  Input::FeedPointerMove(1000, 330);
  scene.Frames(1);
  Input::FeedPointerUp(1000, 330);
  scene.Frames(1);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  // Moves after the release change nothing.
  Input::FeedPointerMove(440, 360);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderControl, AQuietSetNotifiesNothingAndAnUnusableSliderTakesNoPress) {
  slider->SetValueWithoutNotify(0.4f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
  slider->SetInteractable(false);
  // On a usable slider this press would set (800 - 440) / 400 = 0.9.
  scene.Tap(800, 360);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
