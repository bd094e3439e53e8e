#pragma once

#include <cstdint>

union SDL_Event;

namespace desktop {

/// Turns window events into the engine's input: the left mouse button and the first finger
/// on a touch screen are the pointer (pixels, origin bottom left), space is the tap key,
/// Escape is the back key, Return and F11 are passed on as keys.
class DesktopInput {
 public:
  /// Window size in the units SDL reports positions in, and the drawable size in pixels.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  /// Feeds the event to Input; true when it was an input event.
  bool Handle(const SDL_Event& event);

 private:
  void Pointer(int kind, float windowX, float windowY);

  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  int pixelHeight_ = 720;
  // The finger that acts as the pointer until it lifts; other fingers are ignored.
  std::int64_t finger_ = -1;
  int windowWidth_ = 1280;
  int windowHeight_ = 720;
};

}  // namespace desktop
