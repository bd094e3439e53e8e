#pragma once

#include <string_view>

namespace web {

/// Turns the page's pointer, touch and key events into the engine's input. Positions come in
/// CSS pixels from the canvas's top left; the game counts drawing-buffer pixels from the bottom
/// left. Only the first finger down is the pointer, until it lifts; a mouse other than its
/// main button is ignored.
class WebInput {
 public:
  enum class Phase { Down, Move, Up };

  /// The canvas's size in CSS pixels and in drawing-buffer pixels.
  void SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
  void Mouse(Phase phase, int button, double cssX, double cssY);
  /// One changed touch point; a cancelled touch counts as lifted.
  void Touch(Phase phase, long id, double cssX, double cssY);
  /// A key pressed (not a repeat), by its DOM code ("Space", "Escape", "Enter"). True when the
  /// game takes it, so that the page does not act on it too (Space would scroll).
  bool Key(std::string_view code);

 private:
  void Pointer(Phase phase, double cssX, double cssY) const;

  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
  int pixelHeight_ = 0;
  long finger_ = -1;
  bool fingerDown_ = false;
};

}  // namespace web
