/*
 * Sends browser-style mouse, touch and key events into web::WebInput and reads the outcome from
 * the engine's Input. Input is reached through static calls and outlives a single test, so the
 * fixture resets it before and after each one. Sizes are set before any event, since positions are
 * scaled by them.
 */
#include "backends/web/WebInput.h"

#include <gtest/gtest.h>

#include "platform/core/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using Phase = web::WebInput::Phase;

class WebInputTest : public testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    // A phone held upright: 390 x 844 CSS pixels at a device-pixel ratio of 2.
    input.SetSizes(390.0, 844.0, 780, 1688);
  }
  void TearDown() override { Input::Reset(); }

  web::WebInput input;
};

TEST_F(WebInputTest, PositionsAreDrawingPixelsFromTheBottomLeft) {
  input.Mouse(Phase::Down, 0, 100.0, 44.0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 200.0f);
  // The page counts y from the top in CSS pixels: 44 down becomes 44 * 2 = 88 drawing pixels, and
  // 1688 - 88 = 1600 from the bottom.
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 1688.0f - 88.0f);
  input.Mouse(Phase::Up, 0, 100.0, 44.0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WebInputTest, OnlyTheMainButtonAndTheFirstFingerPress) {
  input.Mouse(Phase::Down, 2, 10.0, 10.0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the right button is no tap";

  input.Touch(Phase::Down, 7, 50.0, 50.0);
  input.Touch(Phase::Down, 8, 300.0, 300.0);
  input.Touch(Phase::Move, 8, 310.0, 310.0);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f) << "the second finger moved the pointer";
  input.Touch(Phase::Up, 8, 310.0, 310.0);
  EXPECT_TRUE(Input::GetMouseButton(0)) << "the second finger lifted the first one's press";
  input.Touch(Phase::Up, 7, 60.0, 50.0);
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Once the first finger is up, the next finger down is the pointer.
  Input::EndFrame();
  // Finger 8 was ignored while finger 7 was down, but its number is not barred: it now presses, at
  // 20 * 2 = 40.
  input.Touch(Phase::Down, 8, 20.0, 20.0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 40.0f);
}

TEST_F(WebInputTest, KeysTheGameKnowsAreTakenAndOthersLeftToThePage) {
  const struct {
    const char* code;
    bool taken;
    KeyCode key;
  } cases[] = {{"Space", true, KeyCode::Space},
               {"Escape", true, KeyCode::Escape},
               {"BrowserBack", true, KeyCode::Escape},
               {"Enter", true, KeyCode::Return},
               {"NumpadEnter", true, KeyCode::Return},
               {"KeyA", false, KeyCode::Space},
               {"F5", false, KeyCode::Space}};
  for (const auto& c : cases) {
    // Several codes lead to the same key, so a press left over from the case before could make
    // this one pass wrongly.
    Input::Reset();
    EXPECT_EQ(input.Key(c.code), c.taken) << c.code;
    // For the codes left to the page, key is Space, and the check is that no such press appears.
    EXPECT_EQ(Input::GetKeyDown(c.key), c.taken) << c.code;
  }
}

}  // namespace
