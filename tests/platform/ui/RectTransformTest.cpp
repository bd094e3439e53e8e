/*
 * Checks where canvas scaling and anchored layout put elements, in screen pixels. Elements are
 * placed in canvas units, the window is resized or a transform moved, and the world corners are
 * reduced to a box and compared with hand-worked numbers. The expected pixels follow from a
 * 1280x720 reference size: the canvas scale multiplies every offset and size. After a resize,
 * layout has to run, through a frame or a direct update, before corners are read.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Canvas;
using engine::RectTransform;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;

// Edges in pixels with y upward; the brace-initialised expectations rely on this member order.
struct Box {
  float left, bottom, right, top;
};

// Corners 0 and 2 are the lower left and upper right. Two opposite corners describe the whole box
// only while the element is not rotated.
Box ScreenBox(const RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The trace adds the label to each failure, since the same four checks run for many elements. The
// tolerance of 0.01 px absorbs float rounding from the scale.
void ExpectBox(const Box& actual, const Box& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.left, expected.left, 0.01f);
  EXPECT_NEAR(actual.bottom, expected.bottom, 0.01f);
  EXPECT_NEAR(actual.right, expected.right, 0.01f);
  EXPECT_NEAR(actual.top, expected.top, 0.01f);
}

TEST(CanvasScale, FollowsTheScreenByMatchMode) {
  struct Case {
    int width, height;
    Canvas::ScreenMatchMode mode;
    float match;
    float expected;
  };
  // Expand takes the smaller of width / 1280 and height / 720, so the reference area still fits:
  // 2560x720 gives min(2, 1) = 1. Matching uses width at 0 and height at 1, and blends in between
  // by powers, not by average: at 0.5, 2560x720 gives sqrt(2 * 1) = 1.41421, where a plain mean
  // would give 1.5.
  const Case cases[] = {
      {1280, 720, Canvas::ScreenMatchMode::Expand, 0.5f, 1.0f},
      {2560, 720, Canvas::ScreenMatchMode::Expand, 0.5f, 1.0f},       // wide: height limits
      {720, 1280, Canvas::ScreenMatchMode::Expand, 0.5f, 0.5625f},    // tall: width limits
      {2560, 1440, Canvas::ScreenMatchMode::Expand, 0.5f, 2.0f},
      {720, 1280, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.5625f},
      {720, 1280, Canvas::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1280.0f / 720.0f},
      {2560, 720, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421f},
  };
  testing_support::SteppedEngine scene;
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<Canvas>();
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    canvas->SetScreenMatchMode(c.mode);
    canvas->SetMatchWidthOrHeight(c.match);
    // No frame runs in this loop, so layout is brought up to date by hand before the scale is
    // read.
    canvas->UpdateLayout();
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    // The canvas covers the screen exactly, whatever its scale.
    ExpectBox(ScreenBox(canvas->rectTransform()), {0, 0, float(c.width), float(c.height)}, "canvas");
  }
}

// Elements placed once, then checked under a wide and a tall window: anchors keep them at
// their corners and edges, in pixels as the renderer and hit tests see them.
TEST(RectTransformLayout, AnchorsAndPivotUnderWideAndTallWindows) {
  ui_test::UiScene scene(2560, 720);
  engine::Transform& root = scene.canvas->transform();

  auto* corner = scene.Element("TopRight", root, {-20, -20}, {200, 100});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  // Offsets are measured from the anchors to the pivot, so the position is set once both are in
  // place. With both at the top right, (-20, -20) leaves a 20 unit margin.
  corner->SetAnchoredPosition({-20, -20});

  // On stretched anchors the size is added to the parent's: -40 makes the panel 40 units smaller
  // each way, a 20 unit margin on every side.
  auto* panel = scene.Element("Panel", root, {0, 0}, {-40, -40});
  panel->SetAnchors({0, 0}, {1, 1});
  panel->SetAnchoredPosition({0, 0});

  auto* child = scene.Element("BottomLeftOfPanel", panel->transform(), {0, 0}, {50, 50});
  child->SetAnchors({0, 0}, {0, 0});
  child->SetPivot({0, 0});
  child->SetAnchoredPosition({10, 10});

  ExpectBox(ScreenBox(*corner), {2340, 600, 2540, 700}, "wide corner");
  ExpectBox(ScreenBox(*panel), {20, 20, 2540, 700}, "wide panel");
  // Anchored to the panel, not the canvas: the panel's corner at 20 plus the offset of 10 gives
  // 30, and the size of 50 ends at 80.
  ExpectBox(ScreenBox(*child), {30, 30, 80, 80}, "wide child");
  EXPECT_EQ(corner->transform().position(), (Vector3{2540, 700, 0})) << "world position is the pivot in pixels";

  Screen::SetSize(720, 1280);
  scene.Frames(1);
  // 720 / 1280, as width now limits the scale. The corner's left edge is 20 + 200 = 220 units from
  // the right, so 720 - 220 * 0.5625 = 596.25 px.
  const float s = 0.5625f;
  ExpectBox(ScreenBox(*corner), {720 - 220 * s, 1280 - 120 * s, 720 - 20 * s, 1280 - 20 * s}, "tall corner");
  ExpectBox(ScreenBox(*panel), {20 * s, 20 * s, 720 - 20 * s, 1280 - 20 * s}, "tall panel");
  ExpectBox(ScreenBox(*child), {30 * s, 30 * s, 80 * s, 80 * s}, "tall child");
  // A resize changes pixels only; the stored offsets stay in canvas units.
  EXPECT_NEAR(corner->anchoredPosition().x, -20, 1e-3f);
  EXPECT_NEAR(corner->anchoredPosition().y, -20, 1e-3f);
}

// Tweens move the Transform; the element keeps that offset from its anchors when the window
// changes, and a move to another element's world position lands on it.
TEST(RectTransformLayout, TransformMovesSurviveRelayoutAndMeetOtherElements) {
  ui_test::UiScene scene;
  engine::Transform& root = scene.canvas->transform();
  auto* target = scene.Element("Counter", root, {0, 0}, {80, 80});
  target->SetAnchors({1, 1}, {1, 1});
  target->SetAnchoredPosition({-100, -50});
  auto* coin = scene.Element("Coin", root, {0, 0}, {40, 40});

  // The coin is anchored at the canvas centre, so its local position and its anchored offset are
  // the same numbers.
  coin->transform().SetLocalPosition({300, 0, 0});
  EXPECT_EQ(coin->anchoredPosition(), (Vector2{300, 0}));

  Screen::SetSize(2560, 1440);
  scene.Frames(1);
  // At scale 2 the centre is at x = 1280 and the 300 unit offset is 600 px, giving 1880. The
  // target's -100 becomes 200 px from the right edge.
  EXPECT_NEAR(coin->transform().position().x, 1280 + 300 * 2.0f, 1e-3f);
  EXPECT_NEAR(target->transform().position().x, 2560 - 200, 1e-3f);

  coin->transform().SetPosition(target->transform().position());
  const auto coinBox = ScreenBox(*coin);
  const auto targetBox = ScreenBox(*target);
  // The boxes differ in size, 40 and 80 units, so centres are compared and not edges.
  EXPECT_NEAR((coinBox.left + coinBox.right) / 2, (targetBox.left + targetBox.right) / 2, 1e-3f);
  EXPECT_NEAR((coinBox.bottom + coinBox.top) / 2, (targetBox.bottom + targetBox.top) / 2, 1e-3f);
}

// Inside a template the canvas wakes after its elements were placed.
TEST(RectTransformLayout, ElementsOfATemplateKeepTheirAnchorsOnceTheCanvasWakes) {
  testing_support::SteppedEngine scene;
  Screen::SetSize(1280, 720);
  RectTransform* corner = nullptr;
  engine::Instantiate(engine::Prefab{"Page", [&](engine::GameObject& root) {
                                       root.AddComponent<Canvas>();
                                       auto* child = engine::GameObject::Create("Corner", &root.transform());
                                       corner = child->AddComponent<RectTransform>();
                                       corner->SetAnchors({1, 1}, {1, 1});
                                       corner->SetSizeDelta({100, 100});
                                       corner->SetAnchoredPosition({-50, -50});
                                     }});
  // Read without running a frame, so the layout must already be right when Instantiate returns.
  // The centre is 50 units in from each edge and the size is 100, so the box touches the screen
  // corner.
  ExpectBox(ScreenBox(*corner), {1180, 620, 1280, 720}, "top right");
}

TEST(RectTransformLayout, ScaleAboutThePivotAndZeroScaleTakesNoPoint) {
  ui_test::UiScene scene;
  auto* rt = scene.Element("Button", scene.canvas->transform(), {0, 0}, {200, 100});
  rt->SetPivot({0, 0});
  rt->transform().SetLocalScale({0.5f, 0.5f, 1});
  // The pivot stays at the screen centre while 200x100 shrinks to 100x50 up and to the right of
  // it.
  ExpectBox(ScreenBox(*rt), {640, 360, 740, 410}, "half size from the pivot");
  EXPECT_TRUE(rt->ContainsScreenPoint({700, 400}));
  // x = 800 lies inside the unscaled width, 640 to 840, so this fails if the hit test ignores
  // scale.
  EXPECT_FALSE(rt->ContainsScreenPoint({800, 400}));

  rt->transform().SetLocalScale({0, 0, 0});
  // At zero scale the box collapses onto its pivot, and even that exact point must miss.
  EXPECT_FALSE(rt->ContainsScreenPoint({640, 360}));
}

}  // namespace
