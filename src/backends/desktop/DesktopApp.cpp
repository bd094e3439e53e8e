#include "backends/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "backends/desktop/SdlPictureReader.h"
#include "backends/desktop/SdlTextRasterizer.h"
#include "backends/gles/Gl.h"
#include "backends/gles/RenderSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/UiEventSystem.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program loads, as close to its start as a library can get.
const Clock::time_point kProgramStart = Clock::now();

// A longer gap (a drag of the window, a breakpoint) is played as this much time, so that the
// game does not leap ahead.
constexpr float kMaxFrameSeconds = 0.1f;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window itself is single-sampled: smooth edges are drawn offscreen (see
// gles::MultisampleTarget), and a multisampled window takes several times as long to open.
SDL_Window* CreateWindow(const DesktopOptions& o) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options)
    : options_(std::move(options)), gamepad_(options_.padPauseControl) {}

DesktopApp::~DesktopApp() {
  // The drawing system stays with the engine, but its GL objects must go while the context
  // still exists.
  if (render_) render_->ReleaseGl();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool DesktopApp::Open(engine::Engine& engine) {
  engine_ = &engine;
  // A click on an unfocused window is a click, as a touch on a phone would be.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Debug::LogError(std::string("No window: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  // A pad helps, but the game plays without one.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Debug::LogError(std::string("No game controllers: ") + SDL_GetError());
  }
  window_ = CreateWindow(options_);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !context_) {
    engine::Debug::LogError(std::string("No OpenGL ") + (options_.gles ? "ES 3.0" : "3.3") +
                            " window: " + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
  fullscreen_ = options_.fullscreen;
  engine::Debug::Log(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  if (!engine.GetSystem<engine::UiEventSystem>()) engine.AddSystem<engine::UiEventSystem>();
  render_ = &engine.AddSystem<gles::RenderSystem>(std::make_unique<SdlPictureReader>(),
                                                 std::make_unique<SdlTextRasterizer>());
  render_->SetSamples(options_.msaa);
  UpdateSize();
  if (!render_->ready()) {
    engine::Debug::LogError("The drawing shaders did not build");
    return false;
  }
  return true;
}

void DesktopApp::UpdateSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  input_.SetSizes(w, h, pw, ph);
  if (!options_.watchOnly) engine::Screen::SetSize(pw, ph);
  if (render_) render_->SetViewport(pw, ph);
}

void DesktopApp::SetPaused(bool paused) {
  if (paused == paused_ || options_.watchOnly) return;
  paused_ = paused;
  engine_->SetApplicationPaused(paused);
}

void DesktopApp::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateSize();
}

void DesktopApp::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      minimised_ = false;
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    default: break;
  }
}

void DesktopApp::Dispatch(const SDL_Event& event) {
  if (options_.watchOnly) {
    DispatchToWindowOnly(event);
    return;
  }
  if (eventFilter_ && eventFilter_(event)) return;
  switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
    case SDL_MOUSEWHEEL:
      if (auto* ui = engine_->GetSystem<engine::UiEventSystem>()) ui->FeedWheel(event.wheel.preciseY);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
      gamepad_.OtherInputUsed();
      input_.Handle(event);
      break;
    default:
      if (gamepad_.Handle(event, *engine_)) break;
      if (input_.Handle(event)) gamepad_.OtherInputUsed();
      break;
  }
}

void DesktopApp::DispatchToWindowOnly(const SDL_Event& event) {
  if (event.type == SDL_QUIT) closeRequested_ = true;
  if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event);
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
}

void DesktopApp::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(event);
}

bool DesktopApp::RunFrame(float dt) {
  if (!engine_ || !window_) return false;
  const Clock::time_point start = Clock::now();
  if (minimised_) {
    // Nothing is seen: wait for the window to come back instead of spinning.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100)) Dispatch(event);
  }
  gamepad_.BeginFrame();
  PumpEvents();
  if (render_) render_->SetFocusRing(gamepad_.FocusRing(*engine_));
  if (closeRequested_) {
    engine_->Quit();
    return false;
  }
  if (minimised_) return true;
  engine_->Step(dt);
  stats_.drawCalls.push_back(render_->drawCalls());
  elapsed_ += dt;
  if (!options_.screenshotFile.empty() && !screenshotDone_ && elapsed_ + 1e-6 >= options_.screenshotAfter) {
    screenshotDone_ = true;
    if (!SaveScreenshot(options_.screenshotFile)) exitCode_ = 1;
  }
  for (const std::string& path : nextFramePictures_) {
    if (!SaveScreenshot(path)) exitCode_ = 1;
  }
  nextFramePictures_.clear();
  SDL_GL_SwapWindow(window_);
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    stats_.firstFrameMs = MillisecondsSince(kProgramStart);
  } else {
    stats_.frameMs.push_back(MillisecondsSince(start));
  }
  return !screenshotDone_ && !engine_->quitRequested();
}

int DesktopApp::Run() {
  if (!engine_ || !window_) return 1;
  Clock::time_point last = Clock::now();
  for (;;) {
    const Clock::time_point now = Clock::now();
    const float wall = std::chrono::duration<float>(now - last).count();
    last = now;
    const float dt = options_.fixedStep ? options_.fixedStepSeconds : std::clamp(wall, 0.0f, kMaxFrameSeconds);
    if (!RunFrame(dt)) break;
  }
  if (options_.printStats) stats_.Print(stdout);
  return exitCode_;
}

bool DesktopApp::SaveScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom to top; pictures run top to bottom.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    engine::Debug::LogError(std::string("Screenshot: ") + SDL_GetError());
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    auto* dst = static_cast<unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
    const unsigned char* src = pixels.data() + static_cast<std::size_t>(h - 1 - y) * row;
    std::copy(src, src + row, dst);
    // The window shows opaque pixels whatever alpha the drawing left behind.
    for (std::size_t x = 3; x < row; x += 4) dst[x] = 255;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) engine::Debug::LogError("Screenshot " + path + " not written: " + IMG_GetError());
  SDL_FreeSurface(surface);
  if (ok) engine::Debug::Log("Screenshot written to " + path);
  return ok;
}

}  // namespace desktop
