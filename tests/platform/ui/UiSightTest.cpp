/*
 * Checks what a player could see and press on a built screen: whether a control can be reached and
 * why not, which controls and texts show, and which elements count as pages. The tests build a
 * UiScene, place elements by their offset from the screen centre, then ask a fresh UiSight over
 * the scene's event system, so an answer describes the scene as it stands at that call.
 * PaintedButton and Backdrop supply the layouts, and Names turns object lists into strings so that
 * one comparison covers order as well as membership. Popups go on canvases with a higher sort
 * order, which puts them in front.
 */
#include "platform/ui/UiSight.h"

#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::GameObject;
using engine::UiSight;

// A painted button with a label, as the pages make them.
Button* PaintedButton(ui_test::UiScene& scene, const std::string& name, engine::Transform& parent,
                      engine::Vector2 at, int* clicks) {
  Button* button = scene.MakeButton(name, parent, at, clicks);
  button->gameObject().AddComponent<engine::Image>();
  // The label is the button's first child and the same size as the button. The transparency case
  // below finds it with GetChild(0), so nothing may be parented to the button before it.
  auto* label = scene.Element(name + "Label", button->transform(), {0, 0}, {200, 100})->gameObject().AddComponent<engine::Text>();
  label->SetText(name);
  return button;
}

// Anchors at the parent's two opposite corners with a zero size delta stretch the element over its
// whole parent. The image is a raycast target, so it takes presses meant for whatever lies
// beneath, although at 0.8 alpha that still shows through.
GameObject* Backdrop(ui_test::UiScene& scene, const std::string& name, engine::Transform& parent) {
  auto* rt = scene.Element(name, parent, {0, 0}, {0, 0});
  rt->SetAnchors({0, 0}, {1, 1});
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0.8f});
  image->SetRaycastTarget(true);
  return &rt->gameObject();
}

std::vector<std::string> Names(const std::vector<const GameObject*>& objects) {
  std::vector<std::string> names;
  for (const GameObject* o : objects) names.push_back(o->name());
  return names;
}

// Each case spoils a good button in one way and names the reason expected; an empty reason means
// reachable. The verdict is then compared with a real tap at the same place.
TEST(UiSight, SaysWhyAPressAtAControlsCentreWouldNotReachIt) {
  struct Case {
    const char* why;
    std::function<void(ui_test::UiScene&, Button&)> spoil;
    /// Whether a tap there acts all the same: a clear control is a hit area a player cannot
    /// see, which a script must not press either.
    bool tapActs = false;
  };
  const Case cases[] = {
      {"", [](ui_test::UiScene&, Button&) {}, true},
      {"is hidden", [](ui_test::UiScene&, Button& b) { b.gameObject().SetActive(false); }},
      {"is hidden", [](ui_test::UiScene& s, Button&) { s.canvas->gameObject().SetActive(false); }},
      {"is scaled to zero", [](ui_test::UiScene&, Button& b) { b.transform().parent()->SetLocalScale({1, 0, 1}); }},
      {"is scaled to zero", [](ui_test::UiScene&, Button& b) { b.transform().SetLocalScale({0, 1, 1}); }},
      {"is fully transparent",
       [](ui_test::UiScene&, Button& b) {
         // Both the image and the label must go: a label left active would still show, and the
         // button would not be fully transparent. The click handler stays, which is why a tap
         // still acts here.
         b.GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
         b.transform().GetChild(0)->gameObject().SetActive(false);
       },
       true},
      {"lies outside the screen",
       [](ui_test::UiScene&, Button& b) { b.GetComponent<engine::RectTransform>()->SetAnchoredPosition({900, 0}); }},
      {"is not interactable", [](ui_test::UiScene&, Button& b) { b.SetInteractable(false); }},
      {"is covered by 'Shade'",
       [](ui_test::UiScene& s, Button&) { Backdrop(s, "Shade", s.canvas->transform()); }},
      {"is covered by 'Front'",
       [](ui_test::UiScene& s, Button&) {
         // The click handler keeps this pointer after the lambda has returned, and the later tap
         // lands on Front, so the counter must outlive the call.
         static int front = 0;
         PaintedButton(s, "Front", s.MakeCanvas("Popup", 3)->transform(), {0, 0}, &front);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new scene for each case, because spoil changes the scene for good.
    ui_test::UiScene scene;
    int clicks = 0;
    // The holder gives the button a parent of its own, so a case can flatten the parent without
    // scaling the canvas.
    engine::Transform& holder = scene.Element("Holder", scene.canvas->transform(), {0, 0}, {400, 400})->transform();
    Button* button = PaintedButton(scene, "Pause_Exit_Click", holder, {0, 0}, &clicks);
    c.spoil(scene, *button);

    // Asked before the tap, so that the verdict cannot depend on anything the press changes.
    const UiSight::Reach reach = UiSight(*scene.events).ReachOf(button->gameObject());
    EXPECT_EQ(reach.why, c.why);
    EXPECT_EQ(reach.reachable, std::string(c.why).empty());
    // Otherwise the verdict is the event system's own: a tap at the centre acts exactly when
    // the control is reachable.
    scene.Tap(640, 360);
    EXPECT_EQ(clicks, c.tapActs ? 1 : 0);
  }
}

TEST(UiSight, APartlyShownControlIsPressedInTheMiddleOfWhatShows) {
  ui_test::UiScene scene;
  int clicks = 0;
  // Half of it hangs over the right edge: 1180..1380 on a 1280-pixel screen.
  Button* button = PaintedButton(scene, "Edge", scene.canvas->transform(), {640, 0}, &clicks);
  // The centre is at 640 + 640 = 1280, on the very edge. What shows runs from 1180 to 1280, so its
  // middle is 1230; the height is not cut, so y stays at 720 / 2 = 360.
  const UiSight::Reach reach = UiSight(*scene.events).ReachOf(button->gameObject());
  ASSERT_TRUE(reach.reachable) << reach.why;
  EXPECT_FLOAT_EQ(reach.point.x, 1230.0f);
  EXPECT_FLOAT_EQ(reach.point.y, 360.0f);
}

// The viewport spans 260 to 460 in screen height. Row9 is centred at 360 - 400 = -40 and spans -90
// to 10, so a strip of it is still on the screen; the reason must name the scrolling and not the
// screen edge.
TEST(UiSight, ContentScrolledOutOfItsViewportIsOutOfReach) {
  ui_test::UiScene scene;
  int clicks = 0;
  auto* viewport = scene.Element("Viewport", scene.canvas->transform(), {0, 0}, {300, 200});
  auto* view = viewport->gameObject().AddComponent<engine::ScrollView>();
  auto* content = scene.Element("Content", viewport->transform(), {0, 0}, {300, 1000});
  view->SetContent(content);
  Button* below = PaintedButton(scene, "Row9", content->transform(), {0, -400}, &clicks);
  EXPECT_EQ(UiSight(*scene.events).ReachOf(below->gameObject()).why, "is scrolled out of view");
}

TEST(UiSight, ReachableControlsAreThoseNotCoveredByAPopup) {
  ui_test::UiScene scene;
  int clicks = 0;
  PaintedButton(scene, "Menu_Start", scene.canvas->transform(), {0, 0}, &clicks);
  PaintedButton(scene, "Menu_Settings", scene.canvas->transform(), {0, -200}, &clicks);
  EXPECT_EQ(Names(UiSight(*scene.events).ReachableControls()),
            (std::vector<std::string>{"Menu_Start", "Menu_Settings"}));

  // Sort order 2 lies above the first canvas, which has 0, so the shade covers both menu buttons.
  auto* popup = scene.MakeCanvas("Popups", 2);
  GameObject* shade = Backdrop(scene, "GiftPopup", popup->transform());
  // As a child of the shade this button is drawn over it, so the backdrop that blocks the menu
  // does not block its own content.
  PaintedButton(scene, "ClaimClick", shade->transform(), {0, 100}, &clicks);
  EXPECT_EQ(Names(UiSight(*scene.events).ReachableControls()), (std::vector<std::string>{"ClaimClick"}));
}

TEST(UiSight, TextsAreWhatAPlayerCanReadTopMostFirst) {
  ui_test::UiScene scene;
  auto label = [&](const std::string& name, const std::string& words, engine::Transform& parent, engine::Vector2 at) {
    auto* text = scene.Element(name, parent, at, {300, 60})->gameObject().AddComponent<engine::Text>();
    text->SetText(words);
    return text;
  };
  engine::Transform& root = scene.canvas->transform();
  int clicks = 0;
  label("Gold", "120", root, {-400, 200});
  PaintedButton(scene, "Next", root, {0, -200}, &clicks);  // its label reads "Next"
  // From here on, four texts nobody can read, each for a different reason: inactive, fully
  // transparent, empty, and scaled to no height.
  label("Hidden", "no", root, {0, 0})->gameObject().SetActive(false);
  label("Clear", "no", root, {0, 0})->SetColor({0, 0, 0, 0});
  label("Empty", "", root, {0, 0});
  label("Flat", "no", root, {0, 0})->transform().SetLocalScale({1, 0, 1});

  std::vector<UiSight::SeenText> seen = UiSight(*scene.events).Texts();
  ASSERT_EQ(seen.size(), 2u);
  // Next was added after Gold on the same canvas, so it is drawn later and comes first in the
  // list.
  EXPECT_EQ(seen[0].text, "Next");
  // Gold's centre is at 640 - 400 = 240 and 360 + 200 = 560; taking off half of 300 x 60 gives the
  // corner 90, 530.
  EXPECT_EQ(seen[1].object->name(), "Gold");
  // Screen pixels from the bottom left: centred 400 left of and 200 above the middle.
  EXPECT_EQ(seen[1].rect, (engine::Rect{90, 530, 300, 60}));

  // A popup's backdrop covers the page beneath; its own texts are drawn above it.
  GameObject* shade = Backdrop(scene, "LevelComplete", scene.MakeCanvas("Popups", 2)->transform());
  label("Title", "Level Complete", shade->transform(), {0, 250});
  seen = UiSight(*scene.events).Texts();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Level Complete");
}

TEST(UiSight, PagesAreShownFullScreenElementsTopMostFirst) {
  ui_test::UiScene scene;
  engine::Transform& root = scene.canvas->transform();
  // Makes a stretched element with a title but no backdrop image. GamePlayPage and Blur both come
  // from here, so only their place in the tree tells them apart.
  auto page = [&](const std::string& name, engine::Transform& parent) {
    auto* rt = scene.Element(name, parent, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    auto* text = scene.Element(name + "Title", rt->transform(), {0, 0}, {300, 60})->gameObject().AddComponent<engine::Text>();
    text->SetText(name);
    return &rt->gameObject();
  };
  GameObject* run = page("GamePlayPage", root);
  GameObject* pause = Backdrop(scene, "PausePage", run->transform());
  // The pause page stays active but has no height, so it must be left out just like the inactive
  // MenuPage.
  pause->transform().SetLocalScale({1, 0, 1});
  page("MenuPage", root)->SetActive(false);
  // A full-screen effect inside a page neither takes presses nor is a page of its own.
  page("Blur", run->transform());
  EXPECT_EQ(Names(UiSight(*scene.events).Pages()), (std::vector<std::string>{"GamePlayPage"}));

  pause->transform().SetLocalScale({1, 1, 1});
  Backdrop(scene, "NativeAlert", scene.MakeCanvas("Overlay", 9)->transform());
  // The canvas with sort order 9 comes first. PausePage is a child of GamePlayPage and is drawn
  // over it, so it precedes its parent.
  EXPECT_EQ(Names(UiSight(*scene.events).Pages()), (std::vector<std::string>{"NativeAlert", "PausePage", "GamePlayPage"}));
}

}  // namespace
