// Runs under run_under_xvfb.sh: a real window on a virtual X server with software GL.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "Picture.h"
#include "support/TestSupport.h"
#include "backends/desktop/DesktopApp.h"
#include "backends/gles/RenderSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {

using engine::Color;
using engine::Vector3;

// One step of a 60 Hz display in seconds, handed to each RunFrame call below.
constexpr float kFrame = 1.0f / 60.0f;

using desktop_test::Near;
using desktop_test::Picture;
using desktop_test::ReadPng;

bool Reddish(Color c) { return c.r > 0.45f && c.g < 0.3f && c.b < 0.3f; }
// Bright, with its three channels close together: (0.6, 0.62, 0.66) spreads by 0.06 and passes,
// while (0.6, 0.6, 0.8) spreads by 0.2 and is too blue.
bool SteelGrey(Color c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi > 0.5f && hi - lo < 0.12f;
}

TEST(DesktopScreenshot, DemoFrameShowsTrackTrainAndCounter) {
  testing_support::TempDir dir;
  const std::string shot = dir / "demo.png";
  // The demo runs as a process of its own, so the picture it leaves on disk and its exit status
  // are what the test can judge.
  const std::string command = std::string(TAMBREL_DESKTOP_DEMO) + " --screenshot " + shot + " --after 1 --fixed-step";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  // A file that cannot be loaded comes back as a picture of size 0 by 0, so the size checks also
  // catch a missing screenshot.
  const Picture p = ReadPng(shot);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);

  EXPECT_GT(p.DistinctColours(), 1000u) << "the frame is close to empty";

  // Under the camera the two lanes' rails run up the middle of the lower part of the frame.
  EXPECT_GT(p.Count(0.35f, 0.0f, 0.65f, 0.3f, SteelGrey), 800) << "no rails in the lower middle";
  // The train sits in the middle of the frame.
  EXPECT_GT(p.Count(0.4f, 0.3f, 0.6f, 0.7f, Reddish), 2000) << "no train in the centre";
  // And not all over it: the edges show scenery, not train.
  EXPECT_LT(p.Count(0.0f, 0.0f, 0.15f, 1.0f, Reddish), 200);

  // Count takes its box as fractions of the frame, so the counter's rectangle in pixels is divided
  // by the size asserted above.
  const int counterPixels = p.Count(desktop_demo::kCounterLeft / 1280, desktop_demo::kCounterBottom / 720,
                                    (desktop_demo::kCounterLeft + desktop_demo::kCounterWidth) / 1280,
                                    (desktop_demo::kCounterBottom + desktop_demo::kCounterHeight) / 720,
                                    [](Color c) { return Near(c, desktop_demo::kCounterColor, 0.1f); });
  EXPECT_GT(counterPixels, 300) << "the counter text is not drawn";
}

// Smooth edges are drawn offscreen and resolved into the window: the same frame comes out with
// its edges blended, and nothing else moved.
TEST(DesktopScreenshot, FourSamplesSmoothTheEdgesOfTheSameFrame) {
  testing_support::TempDir dir;
  Picture shots[2];
  for (int i = 0; i < 2; ++i) {
    const std::string file = dir / (std::to_string(i) + ".png");
    const std::string command = std::string(TAMBREL_DESKTOP_DEMO) + " --screenshot " + file +
                                " --after 1 --fixed-step --msaa " + (i == 0 ? "0" : "4");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    shots[i] = ReadPng(file);
    // At does no bounds check, so an unloaded picture has to stop the test here, before the pixel
    // loops.
    ASSERT_EQ(shots[i].width, 1280);
  }
  // Blending along edges adds in-between colours: if the plain frame has 2000 colours, the
  // smoothed one needs more than 3000.
  EXPECT_GT(shots[1].DistinctColours(), shots[0].DistinctColours() * 3 / 2) << "no blended edges";
  int moved = 0;
  for (int y = 0; y < 720; ++y) {
    // A pixel counts as moved when at least one of its channels differs by 0.1 or more.
    for (int x = 0; x < 1280; ++x) moved += Near(shots[0].At(x, y), shots[1].At(x, y), 0.1f) ? 0 : 1;
  }
  // The limit is a twentieth of the frame, 46080 of its 921600 pixels.
  EXPECT_LT(moved, 1280 * 720 / 20) << "more than the edges changed";
}

// Records what the game sees of input and of the app's life each frame.
class InputSpy : public engine::Component {
 public:
  int pressesSeen = 0;
  Vector3 lastPress;
  std::vector<engine::KeyCode> keys;
  // One entry per call, true for a pause and false for a resume, so a repeated or misordered
  // notification shows up in the list.
  std::vector<bool> pauses;
  int quits = 0;

 protected:
  void Update() override {
    if (engine::Input::GetMouseButtonDown(0)) {
      ++pressesSeen;
      lastPress = engine::Input::mousePosition();
    }
    for (engine::KeyCode k : {engine::KeyCode::Space, engine::KeyCode::Escape, engine::KeyCode::Return}) {
      if (engine::Input::GetKeyDown(k)) keys.push_back(k);
    }
  }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }
};

// Opens the demo scene in a window before each test. Pushed events wait in SDL's queue until
// RunFrame, so a test pushes first, runs a frame, and then looks at what the spy recorded.
class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may rely on an
    // open window and a non-null spy.
    ASSERT_TRUE(app_.Open(engine_));
    demo_ = desktop_demo::BuildDemoScene(engine_);
    spy_ = engine::GameObject::Create("Spy")->AddComponent<InputSpy>();
    // The X server hands the new window its focus a moment after it opens; let that settle so
    // the events the tests push are the only ones that matter.
    for (int i = 0; i < 120 && !(SDL_GetWindowFlags(app_.window()) & SDL_WINDOW_INPUT_FOCUS); ++i) {
      ASSERT_TRUE(app_.RunFrame(kFrame));
    }
    // One more frame lets events that came with the focus change reach the game before the pause
    // record is cleared. Without the clearing, a pause from start-up would upset the exact list
    // compared in the focus test.
    ASSERT_TRUE(app_.RunFrame(kFrame));
    spy_->pauses.clear();
  }

  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error, so both bad cases fail here. The assertion leaves only this helper; the
    // calling test carries on.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // Takes a point measured from the bottom left and queues press and release together, so the next
  // RunFrame gets the whole click.
  void Click(float x, float yFromBottom) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app_.window(), &w, &h);
    SDL_Event e{};
    e.button.windowID = SDL_GetWindowID(app_.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(x);
    // In a window 720 rows high, 300 from the bottom becomes SDL row 420.
    e.button.y = h - static_cast<int>(yFromBottom);  // SDL counts rows from the top
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    Push(e);
    // SDL copies a pushed event into its queue, so the same variable can be changed into the
    // release; position, button and window id carry over.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    Push(e);
  }
  // Queues the notification without touching the real window: after a pushed MINIMIZED event the
  // window itself is still as it was, and just the app's reaction is tested.
  void Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(app_.window());
    e.window.event = static_cast<Uint8>(what);
    Push(e);
  }

  // Declared before app_ and therefore destroyed after it, so the engine that app_ was opened with
  // outlives it. Keep this order.
  engine::Engine engine_;
  desktop::DesktopApp app_{desktop::DesktopOptions{.msaa = 0, .fixedStep = true}};
  desktop_demo::DemoObjects demo_;
  InputSpy* spy_ = nullptr;
};

TEST_F(DesktopWindow, PressOnAButtonClicksItAndIsNoTap) {
  int clicks = 0;
  engine::ScopedConnection c = demo_.button->onClick().Connect([&] { ++clicks; });
  const auto corners = demo_.buttonObject->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 50) and (300,
  // 110) would give (200, 80). The result goes straight to Click as window pixels.
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;

  Click(centre.x, centre.y);
  ASSERT_TRUE(app_.RunFrame(kFrame));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(spy_->pressesSeen, 0) << "the game also saw the button's press as a tap";

  // The same press over the track is the game's.
  Click(640, 300);
  ASSERT_TRUE(app_.RunFrame(kFrame));
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(spy_->pressesSeen, 1);
  EXPECT_NEAR(spy_->lastPress.x, 640, 1);
  EXPECT_NEAR(spy_->lastPress.y, 300, 1) << "pointer rows count from the bottom";
}

// Repeated shapes go to the GPU together: the demo's hundreds of rail, sleeper and train parts
// and its user interface take a handful of draw calls.
TEST_F(DesktopWindow, TheDemoTakesAHandfulOfDrawCalls) {
  ASSERT_TRUE(app_.RunFrame(kFrame));
  // Guards the upper limit below, which a scene that had lost its parts would meet without any
  // batching.
  EXPECT_GT(engine::MeshRenderer::Active().size(), 200u);
  const auto* render = engine_.GetSystem<gles::RenderSystem>();
  ASSERT_NE(render, nullptr);
  EXPECT_GT(render->drawCalls(), 0);
  EXPECT_LE(render->drawCalls(), 16);
  // The last entry in the app's statistics has to belong to the frame just run.
  EXPECT_EQ(app_.stats().drawCalls.back(), render->drawCalls());
}

TEST_F(DesktopWindow, KeysReachTheGameAsTapBackAndConfirm) {
  const struct {
    SDL_Keycode key;
    engine::KeyCode expected;
  } cases[] = {{SDLK_SPACE, engine::KeyCode::Space}, {SDLK_ESCAPE, engine::KeyCode::Escape},
               {SDLK_RETURN, engine::KeyCode::Return}};
  for (const auto& c : cases) {
    // Emptied for each key, so the count of one below speaks for this key alone.
    spy_->keys.clear();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(app_.window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = c.key;
    Push(e);
    ASSERT_TRUE(app_.RunFrame(kFrame));
    ASSERT_EQ(spy_->keys.size(), 1u) << "key " << c.key;
    EXPECT_EQ(spy_->keys[0], c.expected);
    // A key held down repeats in SDL; the game hears the first press only.
    e.key.repeat = 1;
    // The list is not cleared before the repeat, so a size still at 1 means that the repeat added
    // nothing.
    Push(e);
    ASSERT_TRUE(app_.RunFrame(kFrame));
    EXPECT_EQ(spy_->keys.size(), 1u);
  }
}

// Losing focus and being minimised are two reasons for one pause, and the two events that undo
// them make one resume. Four events must therefore give exactly two notifications.
TEST_F(DesktopWindow, FocusAndMinimisePauseAndResumeOnce) {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(app_.RunFrame(kFrame));
  // Read after the frame that handled the minimising, so the comparison covers just the following
  // RunFrame, which must return true without advancing the game.
  const long framesWhileMinimised = engine::Time::frameCount();
  ASSERT_TRUE(app_.RunFrame(kFrame));
  EXPECT_EQ(engine::Time::frameCount(), framesWhileMinimised) << "a minimised window still ran the game";
  Window(SDL_WINDOWEVENT_RESTORED);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(app_.RunFrame(kFrame));
  EXPECT_EQ(spy_->pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(!engine_.applicationPaused());
}

TEST_F(DesktopWindow, ClosingTheWindowQuitsTheGame) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  // RunFrame returning false is the signal to stop the loop; by then the components must have been
  // told of the quit, and only once.
  EXPECT_FALSE(app_.RunFrame(kFrame));
  EXPECT_EQ(spy_->quits, 1);
  EXPECT_TRUE(engine_.quitRequested());
}

// Pictures, fills and clipping on a canvas with no 3D behind it (the frame is cleared to the
// dark grey of a camera-less view).
class UiDrawing : public ::testing::Test {
 protected:
  // The anchor also serves as the pivot, so position is the distance between that point of the
  // element and the same point of its parent. With anchor (0, 0), position (100, 100) and size
  // (200, 200), the element covers 100 to 300 on both axes.
  engine::GameObject* Element(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
  }

  engine::Engine engine_;
  desktop::DesktopApp app_{desktop::DesktopOptions{.msaa = 0, .fixedStep = true}};
  testing_support::TempDir dir_;
};

TEST_F(UiDrawing, PicturesStandUprightFillsCropAndScrollViewsClip) {
  ASSERT_TRUE(app_.Open(engine_));
  // A picture whose top half is red and bottom half blue.
  const std::string sprite = dir_ / "halves.png";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  // SDL surfaces start at the top row, so the rectangle at y 0 is the upper half.
  const SDL_Rect top{0, 0, 32, 16}, bottom{0, 16, 32, 16};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, sprite.c_str()), 0);
  SDL_FreeSurface(s);

  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Transform* root = &canvas->transform();
  Element("Picture", root, {0, 0}, {100, 100}, {200, 200})->AddComponent<engine::Image>()->SetSprite(sprite);

  // The bar's box runs from x 400 to 600, and a fill of 0.5 leaves 400 to 500 drawn. It has no
  // sprite or colour set, and white is expected.
  auto* half = Element("HalfBar", root, {0, 0}, {400, 100}, {200, 200})->AddComponent<engine::Image>();
  half->SetType(engine::Image::Type::Filled);
  half->SetFillMethod(engine::Image::FillMethod::Horizontal);
  half->SetFillAmount(0.5f);

  engine::GameObject* viewport = Element("Scroll", root, {0, 0}, {700, 100}, {200, 200});
  auto* scroll = viewport->AddComponent<engine::ScrollView>();
  // Hung from the viewport's top left corner, the content reaches from y 300 down to -300, while
  // the viewport ends at 100. Unclipped, it would cover the point checked at y 60.
  engine::GameObject* content = Element("Content", &viewport->transform(), {0, 1}, {0, 0}, {200, 600});
  content->AddComponent<engine::Image>()->SetColor(Color::FromRgb(0x00ff00));
  scroll->SetContent(content->GetComponent<engine::RectTransform>());

  ASSERT_TRUE(app_.RunFrame(kFrame));
  ASSERT_TRUE(app_.RunFrame(kFrame));
  const std::string shot = dir_ / "ui.png";
  ASSERT_TRUE(app_.SaveScreenshot(shot));
  const Picture p = ReadPng(shot);
  ASSERT_EQ(p.width, 1280);

  const Color background = Color::FromRgb(0x202428);
  // Points are in pixels from the bottom left. The picture spans y 100 to 300 with its halves
  // meeting at 200, so an upside-down sprite would swap the colours found at 260 and 140.
  const struct {
    const char* what;
    int x, y;
    Color expected;
  } cases[] = {
      {"picture top", 200, 260, Color::FromRgb(0xff0000)},
      {"picture bottom", 200, 140, Color::FromRgb(0x0000ff)},
      {"filled half", 450, 200, Color::FromRgb(0xffffff)},
      {"unfilled half", 560, 200, background},
      {"content in the viewport", 800, 200, Color::FromRgb(0x00ff00)},
      {"content below the viewport", 800, 60, background},
  };
  for (const auto& c : cases) {
    const Color got = p.At(c.x, c.y);
    EXPECT_TRUE(Near(got, c.expected, 0.05f)) << c.what << ": " << got.r << " " << got.g << " " << got.b;
  }
}

// The bounds of the light pixels in a box of the picture (pixels, origin bottom left).
struct Bounds {
  // The sides start crossed over, so the first light pixel sets all four. If none is found, width
  // and height stay far below zero and the size assertions fail.
  int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
  // Both end columns belong to the box: left 100 and right 109 make a width of 10.
  int width() const { return right - left + 1; }
  int height() const { return top - bottom + 1; }
};
// Scans x0 up to but not including x1, and likewise for y; the box must lie inside the picture.
Bounds LightPixels(const Picture& p, int x0, int y0, int x1, int y1) {
  Bounds b;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Color c = p.At(x, y);
      // Out of a possible 3, a pixel needs a sum of 2.4: white text passes, while a half-blended
      // edge of about 1.5 is left out, as is the dark background.
      if (c.r + c.g + c.b < 2.4f) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.bottom = std::min(b.bottom, y);
      b.top = std::max(b.top, y);
    }
  }
  return b;
}

TEST_F(UiDrawing, LargerTextGrowsWhereItFitsAndShrinksBackWhereItWouldNot) {
  ASSERT_TRUE(app_.Open(engine_));
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  const auto label = [&](const char* name, engine::Vector2 at, engine::Vector2 size, const char* words) {
    auto* text = Element(name, &canvas->transform(), {0, 0}, at, size)->AddComponent<engine::Text>();
    text->SetText(words);
    text->SetFontSize(32.0f);
    text->SetColor({1, 1, 1, 1});
    text->SetWrap(false);
    return text;
  };
  // A word with room to spare, and a line that its box holds only at its own size.
  label("Roomy", {100, 400}, {500, 200}, "Go");
  // The box starts far wider than the words need, so that the first drawing shows the line at its
  // natural width.
  engine::Text* tight = label("Tight", {100, 100}, {900, 60}, "Privacy Policy and Terms");
  const auto draw = [&](float scale) {
    // The scale belongs to the Text class, not to one label, so it affects both labels and
    // outlasts the test unless it is put back.
    engine::Text::SetSizeScale(scale);
    // EXPECT is used because the ASSERT macros return without a value, which a lambda returning a
    // Picture cannot do.
    EXPECT_TRUE(app_.RunFrame(kFrame));
    const std::string shot = dir_ / "text.png";
    EXPECT_TRUE(app_.SaveScreenshot(shot));
    return ReadPng(shot);
  };
  const Picture normal = draw(1.0f);
  const Bounds roomy = LightPixels(normal, 100, 400, 600, 600);
  const Bounds line = LightPixels(normal, 100, 100, 1000, 160);
  ASSERT_GT(roomy.height(), 10);
  // This also makes the next step meaningful: growing by a quarter overflows a margin of 24 pixels
  // only when the line is wider than 96.
  ASSERT_GT(line.width(), 100);
  // Tightens the box around the measured line. A line of 400 pixels gets a box of 424, which holds
  // it as drawn but not at the 500 that a scale of 1.25 would need.
  tight->GetComponent<engine::RectTransform>()->SetSizeDelta({static_cast<float>(line.width() + 24), 60.0f});

  const Picture larger = draw(1.25f);
  // Restored before the checks, so later tests start from the normal size whatever happens below.
  engine::Text::SetSizeScale(1.0f);
  const Bounds roomyLarger = LightPixels(larger, 100, 400, 600, 600);
  // Height is compared because this label has room to grow: 24 pixels should become about 30.
  EXPECT_NEAR(static_cast<float>(roomyLarger.height()) / static_cast<float>(roomy.height()), 1.25f, 0.1f);
  // Searches the full width and some rows above and below the box, so that text spilling outside
  // it is measured too.
  const Bounds lineLarger = LightPixels(larger, 0, 80, 1280, 180);
  EXPECT_GE(lineLarger.left, 100) << "the line spills out of its box on the left";
  EXPECT_LE(lineLarger.right, 100 + line.width() + 24) << "the line spills out of its box on the right";
  EXPECT_GE(lineLarger.width(), line.width()) << "the line shrank below its own size";
}

}  // namespace
