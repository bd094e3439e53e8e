/*
 * Checks which control receives a press, and whether the game still sees it. Buttons add to
 * counters when clicked, while a probe component polls the mouse button as game code would; a
 * press taken by a control must not reach the probe. Together the counts show where each press
 * went. Presses come as taps, as raw pointer feeds followed by frames, or as programmatic clicks
 * by name or object. Clicks are counted on the press, not on the release.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/Input.h"
#include "platform/ui/Image.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Button;
using engine::Input;

// Records whether the game's tap filter saw a press this frame.
class TapProbe : public engine::Component {
 public:
  int taps = 0;

 protected:
  // Polls the input state each frame, so a press that the event system has taken must already read
  // as not pressed here.
  void Update() override {
    if (Input::GetMouseButtonDown(0)) ++taps;
  }
};

// Makes its button usable in Start, as a page handler does when its scene arrives.
class ReadiesButtonInStart : public engine::Component {
 public:
  // Must be assigned before the first Start, which uses it without a null check; the tests set it
  // right after adding the component.
  Button* button = nullptr;

 protected:
  void Start() override { button->SetInteractable(true); }
};

class UiEvents : public ::testing::Test {
 protected:
  // The probe is made with the fixture, so it counts from the first frame of every test.
  UiEvents() { probe = engine::GameObject::Create("Game")->AddComponent<TapProbe>(); }

  ui_test::UiScene scene;
  TapProbe* probe = nullptr;
  int lower = 0;
  int upper = 0;
};

TEST_F(UiEvents, TopMostButtonTakesThePressAndTheGameDoesNotSeeIt) {
  engine::Transform& root = scene.canvas->transform();
  scene.MakeButton("Lower", root, {0, 0}, &lower);
  scene.MakeButton("Upper", root, {50, 0}, &upper);  // later sibling: drawn on top

  // The centres are at x = 640 and 690, so x = 700 lies in both buttons, while x = 550 below
  // reaches only the lower one.
  scene.Tap(640 + 60, 360);  // inside both
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(probe->taps, 0);

  scene.Tap(640 - 90, 360);  // only the lower one
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(probe->taps, 0);

  scene.Tap(100, 100);  // no control: the game gets the tap
  EXPECT_EQ(probe->taps, 1);
  // The sum is still 2, one click on each button from the earlier taps, so the tap on empty space
  // clicked nothing.
  EXPECT_EQ(lower + upper, 2);
}

TEST_F(UiEvents, HigherCanvasSortOrderWinsOverTreeOrder) {
  auto* front = scene.MakeCanvas("Popup", 5);
  // By creation order alone this canvas would be on top, so the test fails if sort order is
  // ignored.
  auto* back = scene.MakeCanvas("Page", 1);  // made later, but sorted beneath
  scene.MakeButton("Front", front->transform(), {0, 0}, &upper);
  scene.MakeButton("Back", back->transform(), {0, 0}, &lower);

  scene.Tap(640, 360);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
}

TEST(UiEventsFallThrough, UnusableTopButtonLetsThePressFallThrough) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(Button&);
  };
  const Case cases[] = {
      {"hidden", [](Button& b) { b.gameObject().SetActive(false); }},
      {"not interactable", [](Button& b) { b.SetInteractable(false); }},
      {"disabled component", [](Button& b) { b.SetEnabled(false); }},
      {"scaled to nothing", [](Button& b) { b.transform().SetLocalScale({0, 0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own scene, as the spoiled button and the destroyed one must not carry
    // over into the next.
    ui_test::UiScene local;
    auto* game = engine::GameObject::Create("Game")->AddComponent<TapProbe>();
    int below = 0;
    int top = 0;
    local.MakeButton("Below", local.canvas->transform(), {0, 0}, &below);
    c.spoil(*local.MakeButton("Top", local.canvas->transform(), {0, 0}, &top));

    local.Tap(640, 360);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, 1);

    local.engine().Destroy(engine::GameObject::Find("Below"));
    // Lets the destruction take effect before the second tap.
    local.Frames(1);
    local.Tap(640, 360);
    EXPECT_EQ(top, 0);
    // The lower button took the first tap, so exactly one, the second, may reach the game.
    EXPECT_EQ(game->taps, 1) << "with nothing usable beneath, the game sees the tap";
  }
}

TEST_F(UiEvents, OnlyARaycastTargetImageShieldsWhatIsBeneath) {
  engine::Transform& root = scene.canvas->transform();
  scene.MakeButton("Behind", root, {0, 0}, &lower);
  // Added after the button and large enough to cover it, the picture is on top. It is not a
  // raycast target until that is switched on.
  auto* picture = scene.Element("Picture", root, {0, 0}, {400, 400})->gameObject().AddComponent<engine::Image>();

  scene.Tap(640, 360);
  EXPECT_EQ(lower, 1) << "a decorative picture lets presses through";

  picture->SetRaycastTarget(true);
  scene.Tap(640, 360);
  EXPECT_EQ(lower, 1) << "a backdrop shields the button";
  // Neither tap may reach the probe: the button took the first and the picture took the second.
  EXPECT_EQ(probe->taps, 0) << "and keeps the press from the game";
}

TEST_F(UiEvents, PressedStateLastsWhileThePointerIsDown) {
  auto* button = scene.MakeButton("Hold", scene.canvas->transform(), {0, 0}, &upper);
  Input::FeedPointerDown(640, 360);
  // Two frames, so the pressed state is seen to last beyond the frame in which the press arrived.
  scene.Frames(2);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->tint(), button->pressedColor());
  Input::FeedPointerUp(640, 360);
  scene.Frames(1);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(upper, 1);
}

TEST_F(UiEvents, APressThatFollowsAReleaseBetweenFramesLetsTheFirstControlGo) {
  // Released and pressed again before the next frame (a pad's or a script's quick presses):
  // the first control is no longer held down.
  auto* first = scene.MakeButton("First", scene.canvas->transform(), {-300, 0}, &lower);
  auto* second = scene.MakeButton("Second", scene.canvas->transform(), {300, 0}, &upper);
  Input::FeedPointerDown(340, 360);
  scene.Frames(1);
  // No frame runs between this release and the next press, so a check of the final pointer state
  // alone would find it still down and leave the first button held.
  Input::FeedPointerUp(340, 360);
  Input::FeedPointerDown(940, 360);
  scene.Frames(1);
  EXPECT_FALSE(first->isPressed());
  EXPECT_EQ(first->tint(), first->normalColor());
  EXPECT_TRUE(second->isPressed());
  EXPECT_EQ(lower, 1);
  // The second button has already clicked although its pointer is still down, since a click counts
  // on the press.
  EXPECT_EQ(upper, 1);
}

TEST_F(UiEvents, ProgrammaticClickRespectsStateAndReportsIt) {
  auto* button = scene.MakeButton("Menu_Start", scene.canvas->transform(), {0, 0}, &upper);
  EXPECT_TRUE(scene.events->Click("Menu_Start"));
  EXPECT_EQ(upper, 1);

  button->SetInteractable(false);
  // The result tells the caller whether the click was delivered; a refused click must also leave
  // the counter at 1.
  EXPECT_FALSE(scene.events->Click(button->gameObject()));
  button->SetInteractable(true);

  scene.canvas->gameObject().SetActive(false);
  // The button itself is usable again here, and only its hidden parent stops the click.
  EXPECT_FALSE(scene.events->Click(button->gameObject()));
  EXPECT_FALSE(scene.events->Click("Menu_Start")) << "hidden objects are not found by name";
  EXPECT_FALSE(scene.events->Click("NoSuchButton"));
  EXPECT_EQ(upper, 1);
}

TEST_F(UiEvents, ControlsJustMadeStartBeforeAnyClickReachesThem) {
  // Gets the scene past its first frame, so the button below is made between frames and has not
  // started yet.
  scene.Frames(1);
  auto* button = scene.MakeButton("Garage_Next", scene.canvas->transform(), {0, 0}, &upper);
  button->SetInteractable(false);
  // The button can be used only once Start has run, so a successful click proves that Start came
  // first.
  button->gameObject().AddComponent<ReadiesButtonInStart>()->button = button;

  EXPECT_TRUE(scene.events->Click("Garage_Next")) << "a named press between frames comes after Start";
  EXPECT_EQ(upper, 1);

  auto* tapped = scene.MakeButton("Garage_Back", scene.canvas->transform(), {0, 0}, &lower);
  tapped->SetInteractable(false);
  tapped->gameObject().AddComponent<ReadiesButtonInStart>()->button = tapped;
  scene.Tap(640, 360);
  scene.Frames(1);
  EXPECT_EQ(lower, 1) << "a tap in the first frame comes after Start";
}

TEST_F(UiEvents, AClickThatDestroysItsButtonIsSafe) {
  auto* button = scene.MakeButton("Close", scene.canvas->transform(), {0, 0}, &upper);
  // The button is destroyed while its own click is still being delivered, so nothing in the
  // dispatch may use it once the handlers return.
  button->onClick().Connect([button] { button->gameObject().engine().DestroyImmediate(&button->gameObject()); });
  Input::FeedPointerDown(640, 360);
  scene.Frames(2);
  // The release arrives for a control that no longer exists, so the event system must not still
  // hold it as pressed.
  Input::FeedPointerUp(640, 360);
  scene.Frames(1);
  EXPECT_EQ(upper, 1);
}

}  // namespace
