#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class Engine;
class UiSight;
}  // namespace engine

namespace desktop {

/// Play with a game controller, on SDL's game-controller support:
/// - pads may come and go while the game runs; every one plugged in is heard;
/// - A (the south button) is the tap, B (east) the back key, Start presses the pause control;
/// - the D-pad and the left stick move a focus between the controls a player could press now
///   (engine::UiSight: shown, on the screen, not covered), to the nearest one in that
///   direction, one in line with the focused control before any other; A then presses the focused control, as a pointer press at the centre of what
///   shows of it, released the next frame; on a focused slider, left and right move its value
///   a tenth along (a press there) instead of the focus;
/// - the focus lasts while its control can be pressed, and while the pad is the last thing
///   used: the mouse, a touch or a key take it away. While it lasts it shows as a ring.
class DesktopGamepad {
 public:
  /// The control Start presses (the run's pause button), by its object's name.
  explicit DesktopGamepad(std::string pauseControl);
  DesktopGamepad(const DesktopGamepad&) = delete;
  DesktopGamepad& operator=(const DesktopGamepad&) = delete;
  ~DesktopGamepad();

  /// Before the frame's events: releases the press of the frame before.
  void BeginFrame();
  /// A window event; true when it came from a pad. Needs the engine's user-interface events.
  bool Handle(const SDL_Event& event, engine::Engine& engine);
  /// The mouse, a touch or a key was used: the focus goes.
  void OtherInputUsed() { focus_.reset(); }
  /// After the frame's events: where the focus ring goes this frame, in screen pixels (origin
  /// bottom left); nullopt when there is no focus or its control can no longer be pressed.
  std::optional<engine::Rect> FocusRing(engine::Engine& engine);

 private:
  enum class Direction { Up, Down, Left, Right };

  void Open(int deviceIndex);
  void Close(int instanceId);
  void OnButton(int button, engine::Engine& engine);
  void OnStick(int axis, int value, engine::Engine& engine);
  void Move(Direction direction, engine::Engine& engine);
  /// Left or right on a focused slider: a press a step along it. False when the focus is on
  /// no slider or the direction is up or down.
  bool StepSlider(Direction direction, engine::Engine& engine);
  void Press(engine::Vector2 at);
  /// Presses the control named name when a player could; false when not.
  bool PressNamed(const std::string& name, engine::Engine& engine);

  std::string pauseControl_;
  std::map<int, _SDL_GameController*> pads_;
  std::optional<engine::ObjectId> focus_;
  bool releasePending_ = false;
  /// Per stick axis: whether it has come back near the middle since its last move.
  bool stickRestedX_ = true;
  bool stickRestedY_ = true;
};

}  // namespace desktop
