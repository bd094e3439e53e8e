#pragma once

#include "platform/math/Vector3.h"

namespace engine {

enum class KeyCode { Space, Escape, F11, Return };

/// Pointer and key input of the current frame. Backends feed events before the frame runs; a
/// press taken by the user interface (a button under the pointer) is not reported here.
class Input {
 public:
  /// A press of pointer button 0 (touch or left mouse button) that began this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetKeyDown(KeyCode key);
  /// Pointer position in pixels, origin at the bottom left of the screen.
  static Vector3 mousePosition();

  // Fed by the backends.
  static void FeedPointerMove(float x, float y);
  static void FeedPointerDown(float x, float y);
  static void FeedPointerUp(float x, float y);
  static void FeedKeyDown(KeyCode key);
  /// The press of this frame was taken by the user interface.
  static void ConsumePointerPress();
  /// This frame's key press was taken before the game saw it; GetKeyDown reports false.
  static void ConsumeKeyDown(KeyCode key);
  /// Where this frame's press happened and whether one happened (before consumption).
  static bool PointerPressedThisFrame(Vector3* where);
  /// Forgets this frame's presses; called by the engine once the frame has run.
  static void EndFrame();
  static void Reset();
};

/// Screen size in pixels; set by the backend.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
