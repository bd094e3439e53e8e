/*
 * Scales page positions by the ratios from the last SetSizes call, flips y and feeds them to
 * engine::Input; Mouse and Touch filter their events into the shared Pointer, while Key feeds key
 * presses directly.
 */
#include "backends/web/WebInput.h"

#include "platform/core/Input.h"

namespace web {

void WebInput::SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
  scaleX_ = cssWidth > 0.0 ? pixelWidth / cssWidth : 1.0;
  scaleY_ = cssHeight > 0.0 ? pixelHeight / cssHeight : 1.0;
  pixelHeight_ = pixelHeight;
}

void WebInput::Pointer(Phase phase, double cssX, double cssY) const {
  const auto x = static_cast<float>(cssX * scaleX_);
  // On a canvas 600 CSS pixels tall with 1200 buffer pixels, scaleY_ is 2, so cssY 100 becomes
  // 1200 - 200 = 1000.
  const auto y = static_cast<float>(pixelHeight_ - cssY * scaleY_);
  switch (phase) {
    case Phase::Down: engine::Input::FeedPointerDown(x, y); break;
    case Phase::Move: engine::Input::FeedPointerMove(x, y); break;
    case Phase::Up: engine::Input::FeedPointerUp(x, y); break;
  }
}

void WebInput::Mouse(Phase phase, int button, double cssX, double cssY) {
  // Moves carry no button; presses of the wheel or the right button are not taps.
  if (phase != Phase::Move && button != 0) return;
  Pointer(phase, cssX, cssY);
}

void WebInput::Touch(Phase phase, long id, double cssX, double cssY) {
  if (phase == Phase::Down && !fingerDown_) {
    finger_ = id;
    fingerDown_ = true;
  } else if (!fingerDown_ || id != finger_) {
    // Other fingers, and moves or lifts with none down, stop here; the next branch drops a
    // repeated Down of the tracked finger.
    return;
  } else if (phase == Phase::Down) {
    return;
  }
  Pointer(phase, cssX, cssY);
  if (phase == Phase::Up) fingerDown_ = false;
}

bool WebInput::Key(std::string_view code) {
  if (code == "Space") {
    engine::Input::FeedKeyDown(engine::KeyCode::Space);
  } else if (code == "Escape" || code == "BrowserBack") {
    engine::Input::FeedKeyDown(engine::KeyCode::Escape);
  } else if (code == "Enter" || code == "NumpadEnter") {
    engine::Input::FeedKeyDown(engine::KeyCode::Return);
  } else {
    return false;
  }
  return true;
}

}  // namespace web
