#pragma once

#include <functional>
#include <string>

#include "backends/web/WebInput.h"

namespace engine {
class Engine;
}

namespace gles {
class RenderSystem;
}

namespace web {

/// How the page runs the game.
struct WebOptions {
  /// Every frame advances the game by exactly this much (scripted play repeats exactly);
  /// 0 follows the browser's frame times.
  float fixedStepSeconds = 0.0f;
};

/// The game in a browser page. Implements, on emscripten's html5 API and WebGL2:
/// - the canvas "#canvas" sized to its box times the device-pixel ratio, following resizes;
/// - frames on the browser's animation frames, the frame time fed to Engine::Step (gaps
///   clamped), or a fixed step by option;
/// - pause notices when the page is hidden (another tab, the phone's screen off) and when it
///   shows again;
/// - input: mouse, the first finger of a touch, and keys into Input; the page's own back
///   control "#back" is the back key; typing goes to the device library's text-entry dialog
///   while one is open, and its share copy to the browser's clipboard;
/// - drawing: the 3D scene and the user interface in the Render phase, through the GL ES code
///   the desktop shares;
/// - the browser's storage written back when the page is hidden (see storage.js);
/// - the first frame's time on the console, "tambrel: first frame N ms after the page's start".
/// Make the engine before the app and keep it until the app is gone.
class WebApp {
 public:
  explicit WebApp(WebOptions options) : options_(options) {}
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  /// Makes the WebGL2 context, the drawing system (and the user-interface event system unless
  /// the engine has one) and listens to the page. Logs and returns false without WebGL2.
  bool Open(engine::Engine& engine);
  /// Hands the frames to the browser; beforeFrame runs ahead of every step with its time in
  /// seconds. Returns at once: the page goes on calling back.
  void Run(std::function<void(float)> beforeFrame);
  /// Stops the frames after the next one is drawn and says "picture NAME" on the console, for
  /// the page's driver to take the picture; Module._tambrel_resume() goes on.
  void HoldAfterNextFrame(std::string name);

 private:
  void Frame();
  void UpdateSize();
  void SetPaused(bool paused);
  void Listen();

  WebOptions options_;
  engine::Engine* engine_ = nullptr;
  gles::RenderSystem* render_ = nullptr;
  WebInput input_;
  std::function<void(float)> beforeFrame_;
  double lastFrameMs_ = 0.0;
  /// Milliseconds from the page's start to the end of the first frame drawn; 0 before it.
  double firstFrameMs_ = 0.0;
  bool paused_ = false;
  std::string holdName_;
};

}  // namespace web
