#pragma once

#include <functional>
#include <string>

#include "platform/core/Input.h"

namespace engine {

/// One outside input handed to the game between two frames, as a replay keeps it.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Key, Wheel, Pause, Screen, Text, Backspace };
  Kind kind = Kind::PointerDown;
  /// Pointer position in pixels (origin bottom left), the screen's width and height, or the
  /// wheel's steps in x.
  float x = 0.0f;
  float y = 0.0f;
  KeyCode key = KeyCode::Space;
  /// Pause: true when the app goes to the background.
  bool paused = false;
  /// Text typed into the device library's text field.
  std::string text;
};

/// Where every outside input passes on its way into the game (pointer, keys, wheel, pause,
/// screen size, typing), so that one listener (the replay recorder) hears them in the order
/// the game takes them. The feeding calls note each input; with no listener that costs a test.
class InputJournal {
 public:
  using Listener = std::function<void(const InputEvent&)>;

  /// The one listener; null stops listening.
  static void SetListener(Listener listener);
  static bool listening();
  static void Note(const InputEvent& event);
};

}  // namespace engine
