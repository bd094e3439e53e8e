#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backends/desktop/DesktopGamepad.h"
#include "backends/desktop/DesktopInput.h"
#include "backends/desktop/DesktopOptions.h"
#include "backends/desktop/FrameStats.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
}

namespace gles {
class RenderSystem;
}

namespace desktop {

/// The desktop game window and its loop. Implements, on SDL2 and OpenGL:
/// - a resizable window (fullscreen on F11 or by option) with vsync;
/// - variable frame time fed to Engine::Step (gaps clamped), or a fixed step by option;
/// - pause notices when the window loses focus or is minimised, and when it comes back;
/// - window close: Engine::Quit, then the loop ends; the loop also ends when the game quits;
/// - input: mouse, touch and keys into Input, wheel into the UI event system, screen size;
///   game controllers (DesktopGamepad), with the focus ring drawn while a pad is in use;
/// - drawing: the 3D scene and the user interface in the Render phase;
/// - a PNG screenshot of the window after some seconds, then exit.
/// Make the engine before the app and keep it until the app is gone.
class DesktopApp {
 public:
  explicit DesktopApp(DesktopOptions options);
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;
  ~DesktopApp();

  /// Opens the window and its GL context and adds the drawing system (and the user-interface
  /// event system, unless the engine already has one) to the engine. Logs and returns false
  /// when there is no display or no suitable GL.
  bool Open(engine::Engine& engine);
  /// Runs frames until the window closes, the game quits or the screenshot is written.
  /// Returns the program's exit code.
  int Run();
  /// One frame of dt seconds: window events, the game step with drawing, the screenshot when
  /// due, presenting. False once the loop should end.
  bool RunFrame(float dt);
  /// Writes the frame just drawn (the back buffer, before it is presented) as a PNG.
  bool SaveScreenshot(const std::string& path) const;
  /// Writes the next frame drawn to path, once it is drawn.
  void SaveNextFrame(std::string path) { nextFramePictures_.push_back(std::move(path)); }
  /// Sees every window event before the game does; returning true keeps the event from the
  /// game's input (typing into a text field, for one).
  void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { eventFilter_ = std::move(filter); }

  const DesktopOptions& options() const { return options_; }
  const FrameStats& stats() const { return stats_; }
  /// Game time run so far, in seconds.
  double elapsed() const { return elapsed_; }
  SDL_Window* window() const { return window_; }

 private:
  void PumpEvents();
  void Dispatch(const SDL_Event& event);
  /// Watching only: closing, resizing and fullscreen; nothing reaches the game.
  void DispatchToWindowOnly(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);
  void UpdateSize();
  void SetPaused(bool paused);
  void ToggleFullscreen();

  DesktopOptions options_;
  engine::Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  gles::RenderSystem* render_ = nullptr;
  DesktopInput input_;
  DesktopGamepad gamepad_;
  std::function<bool(const SDL_Event&)> eventFilter_;
  FrameStats stats_;
  double elapsed_ = 0.0;
  bool sdlStarted_ = false;
  bool closeRequested_ = false;
  bool minimised_ = false;
  bool paused_ = false;
  bool fullscreen_ = false;
  bool screenshotDone_ = false;
  std::vector<std::string> nextFramePictures_;
  bool firstFrameShown_ = false;
  int exitCode_ = 0;
};

}  // namespace desktop
