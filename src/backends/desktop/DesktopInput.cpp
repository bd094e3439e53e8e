/*
 * Feeds SDL mouse, finger and key events to engine::Input. Handle sorts the events, and Pointer
 * turns window positions into drawable pixels with the scales SetSizes stored, so SetSizes has to
 * run again whenever either size changes. Handle's result tells the kind of event, not whether
 * anything was fed: a right click or an unmapped key still gives true.
 */
#include "backends/desktop/DesktopInput.h"

#include <SDL.h>

#include "platform/core/Input.h"

namespace desktop {
namespace {

enum PointerKind { kDown, kMove, kUp };

}  // namespace

void DesktopInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // At least 1, because the scales below divide by these.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  // A 1280-wide window with 2560 pixels across gives a scale of 2, so a click at x 100 becomes
  // 200.
  scaleX_ = static_cast<float>(pixelWidth) / static_cast<float>(windowWidth_);
  scaleY_ = static_cast<float>(pixelHeight) / static_cast<float>(windowHeight_);
  pixelHeight_ = pixelHeight;
}

void DesktopInput::Pointer(int kind, float windowX, float windowY) {
  // SDL counts rows from the top; the game counts them from the bottom.
  const float x = windowX * scaleX_;
  // With 1440 pixel rows and a scale of 2, window row 100 becomes 1440 - 200 = 1240.
  const float y = static_cast<float>(pixelHeight_) - windowY * scaleY_;
  switch (kind) {
    case kDown: engine::Input::FeedPointerDown(x, y); break;
    case kMove: engine::Input::FeedPointerMove(x, y); break;
    default: engine::Input::FeedPointerUp(x, y); break;
  }
}

bool DesktopInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive again as finger events; their mouse copies would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      Pointer(event.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp, static_cast<float>(event.button.x),
              static_cast<float>(event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      Pointer(kMove, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const std::int64_t id = static_cast<std::int64_t>(event.tfinger.fingerId);
      // Only a touch-down claims the free pointer (-1), so a finger already resting on the screen
      // doesn't take over when the first one lifts.
      if (event.type == SDL_FINGERDOWN && finger_ < 0) finger_ = id;
      if (id != finger_) return true;
      // Finger positions are fractions of the window.
      const float wx = event.tfinger.x * static_cast<float>(windowWidth_);
      const float wy = event.tfinger.y * static_cast<float>(windowHeight_);
      if (event.type == SDL_FINGERDOWN) {
        Pointer(kDown, wx, wy);
      } else if (event.type == SDL_FINGERMOTION) {
        Pointer(kMove, wx, wy);
      } else {
        Pointer(kUp, wx, wy);
        finger_ = -1;
      }
      return true;
    }
    case SDL_KEYDOWN:
      // Holding a key counts as one press; its repeats are swallowed.
      if (event.key.repeat) return true;
      switch (event.key.keysym.sym) {
        case SDLK_SPACE: engine::Input::FeedKeyDown(engine::KeyCode::Space); break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: engine::Input::FeedKeyDown(engine::KeyCode::Escape); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: engine::Input::FeedKeyDown(engine::KeyCode::Return); break;
        case SDLK_F11: engine::Input::FeedKeyDown(engine::KeyCode::F11); break;
        default: break;
      }
      return true;
    // Key releases end here too, since only presses are fed.
    default:
      return false;
  }
}

}  // namespace desktop
