#include "backends/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "backends/gles/RenderSystem.h"
#include "backends/web/AtlasTextRasterizer.h"
#include "backends/web/BrowserStorage.h"
#include "backends/web/StbPictureReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/native/LocalNativeLibrary.h"
#include "platform/ui/UiEventSystem.h"

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";
// Baked at build time from the desktop's DejaVu fonts and packaged with the page.
constexpr const char* kRegularFont = "/fonts/DejaVuSans.atlas";
constexpr const char* kBoldFont = "/fonts/DejaVuSans-Bold.atlas";
// A longer gap (a tab in the background, a slow phone) is played as this much time, so that
// the game does not leap ahead.
constexpr float kMaxFrameSeconds = 0.1f;

EM_JS(void, CopyToClipboard, (const char* text), {
  if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(text));
});

// The device library's text-entry dialog, when one is open.
engine::native::LocalNativeLibrary* TextDialogLibrary() {
  auto* library = engine::native::LocalNativeLibrary::Current();
  if (!library || !library->openDialog() || !library->openDialog()->textField) return nullptr;
  return library;
}

// The browser names a key by the character it types ("a", "Ü", " ") or by a word ("Shift").
bool IsOneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return key.size() == length && lead >= 0x20 && lead != 0x7F;
}

// While a text-entry dialog is open, typing goes to it and stays out of the game's keys; Enter
// and Escape still reach the game as confirm and back. True when the key was typing.
bool TypeIntoDialog(const EmscriptenKeyboardEvent& e) {
  auto* library = TextDialogLibrary();
  const std::string_view code = e.code;
  if (!library || code == "Enter" || code == "NumpadEnter" || code == "Escape") return false;
  if (code == "Backspace") {
    library->FeedBackspace();
  } else if (!e.ctrlKey && !e.metaKey && IsOneCharacter(e.key)) {
    library->FeedText(e.key);
  }
  return true;
}

WebInput::Phase PhaseOf(int eventType) {
  switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_TOUCHSTART: return WebInput::Phase::Down;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
    case EMSCRIPTEN_EVENT_TOUCHMOVE: return WebInput::Phase::Move;
    default: return WebInput::Phase::Up;
  }
}

}  // namespace

bool WebApp::Open(engine::Engine& engine) {
  engine_ = &engine;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    engine::Debug::LogError("No WebGL2 in this browser");
    return false;
  }
  engine::Debug::Log(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  auto fonts = AtlasTextRasterizer::Load(kRegularFont, kBoldFont);
  if (!fonts) return false;
  if (!engine.GetSystem<engine::UiEventSystem>()) engine.AddSystem<engine::UiEventSystem>();
  render_ = &engine.AddSystem<gles::RenderSystem>(std::make_unique<StbPictureReader>(), std::move(fonts));
  UpdateSize();
  if (!render_->ready()) {
    engine::Debug::LogError("The drawing shaders did not build");
    return false;
  }
  engine::native::LocalNativeLibrary::hooks.clipboard = [](std::string_view text) {
    CopyToClipboard(std::string(text).c_str());
  };
  Listen();
  return true;
}

void WebApp::UpdateSize() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  emscripten_set_canvas_element_size(kCanvas, width, height);
  input_.SetSizes(cssWidth, cssHeight, width, height);
  engine::Screen::SetSize(width, height);
  if (render_) render_->SetViewport(width, height);
}

void WebApp::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine_->SetApplicationPaused(paused);
  // What the game saved is written back now: a hidden page may never come back.
  if (paused) BrowserStorage::Flush();
}

void WebApp::Listen() {
  auto onMouse = [](int type, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
    static_cast<WebApp*>(self)->input_.Mouse(PhaseOf(type), e->button, static_cast<double>(e->targetX),
                                             static_cast<double>(e->targetY));
    return EM_FALSE;
  };
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
  // A release outside the canvas still ends the press; the canvas fills the page from its top
  // left corner, so page coordinates are canvas coordinates.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                  [](int type, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
                                    static_cast<WebApp*>(self)->input_.Mouse(PhaseOf(type), e->button,
                                                                             static_cast<double>(e->clientX),
                                                                             static_cast<double>(e->clientY));
                                    return EM_FALSE;
                                  });
  auto onTouch = [](int type, const EmscriptenTouchEvent* e, void* self) -> EM_BOOL {
    auto& app = *static_cast<WebApp*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (t.isChanged) app.input_.Touch(PhaseOf(type), t.identifier, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    }
    // Taken here, so the browser neither scrolls nor sends the same press again as a mouse.
    return EM_TRUE;
  };
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, [](int, const EmscriptenWheelEvent* e, void* self) -> EM_BOOL {
    auto& app = *static_cast<WebApp*>(self);
    // The browser scrolls down for positive deltas; the game's lists scroll up for positive steps.
    // A wheel notch is about 100 pixels in the browser and one step in the game.
    const double lines = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY;
    if (auto* ui = app.engine_->GetSystem<engine::UiEventSystem>()) ui->FeedWheel(static_cast<float>(-lines));
    return EM_TRUE;
  });
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  [](int, const EmscriptenKeyboardEvent* e, void* self) -> EM_BOOL {
                                    if (TypeIntoDialog(*e)) return EM_TRUE;
                                    if (e->repeat) return EM_FALSE;
                                    return static_cast<WebApp*>(self)->input_.Key(e->code) ? EM_TRUE : EM_FALSE;
                                  });
  emscripten_set_click_callback("#back", this, EM_TRUE, [](int, const EmscriptenMouseEvent*, void*) -> EM_BOOL {
    engine::Input::FeedKeyDown(engine::KeyCode::Escape);
    return EM_TRUE;
  });
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                 [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
                                   static_cast<WebApp*>(self)->UpdateSize();
                                   return EM_FALSE;
                                 });
  emscripten_set_visibilitychange_callback(this, EM_FALSE,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
                                             static_cast<WebApp*>(self)->SetPaused(e->hidden);
                                             return EM_FALSE;
                                           });
}

void WebApp::Run(std::function<void(float)> beforeFrame) {
  beforeFrame_ = std::move(beforeFrame);
  lastFrameMs_ = emscripten_get_now();
  emscripten_set_main_loop_arg([](void* self) { static_cast<WebApp*>(self)->Frame(); }, this, 0, EM_FALSE);
}

void WebApp::HoldAfterNextFrame(std::string name) { holdName_ = std::move(name); }

void WebApp::Frame() {
  const double now = emscripten_get_now();
  const float wall = static_cast<float>((now - lastFrameMs_) / 1000.0);
  lastFrameMs_ = now;
  const float dt = options_.fixedStepSeconds > 0.0f ? options_.fixedStepSeconds : std::clamp(wall, 0.0f, kMaxFrameSeconds);
  if (beforeFrame_) beforeFrame_(dt);
  engine_->Step(dt);
  if (firstFrameMs_ <= 0.0) {
    firstFrameMs_ = emscripten_get_now();
    std::printf("tambrel: first frame %.1f ms after the page's start\n", firstFrameMs_);
    std::fflush(stdout);
  }
  if (engine_->quitRequested()) {
    emscripten_cancel_main_loop();
    return;
  }
  if (!holdName_.empty()) {
    emscripten_pause_main_loop();
    std::printf("tambrel: picture %s\n", holdName_.c_str());
    std::fflush(stdout);
    holdName_.clear();
  }
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void tambrel_resume() { emscripten_resume_main_loop(); }
