#pragma once

#include <functional>

#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

/// The tweening facility as game code writes it:
///   Tween::ScaleTo(image, {.to = {1, 1, 1}, .time = 0.25f, .ease = EaseType::easeInOutBack});
/// Tweens advance once per frame after Update, delayed calls and routines, on scaled time
/// (unless ignoreTimeScale), and only while their object is active in the hierarchy. A tween
/// created during a frame first advances in the next one. A tween holds its object by id: when
/// the object is destroyed, the tween is dropped without completing.
///
/// Tweens of an object are independent: starting one replaces nothing. Two tweens that drive
/// the same property both write it each frame, the one started later last. To replace a motion,
/// cancel the old tween (by its handle or with CancelAll) before starting the new one.
///
/// A to or by tween takes its start value when its delay ends; a from tween puts the object at
/// its start value at once (so it waits there during the delay) and runs to where the object
/// stood when the tween was made. Delays apply before the first pass only. At completion the
/// end value is set exactly, on-update runs with it, then on-complete runs once. A tween whose
/// time is zero or less jumps to its end when its delay is over and completes, whatever its loop.
/// Rotations are Euler angles in degrees, interpolated component by component, so a turn to
/// y = -720 spins twice. Scale tweens always act on the local scale. With reduced motion
/// (SetReducedMotion) decoration stays still.
class Tween {
 public:
  /// To a target value.
  struct To {
    Vector3 to;
    Axes axes = Axes::all;
    float time = 1.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    /// Only for show (a page flying in, a coin burst): with reduced motion it jumps to its end.
    bool decoration = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
  };
  /// From a start value back to the current one.
  struct From {
    Vector3 from;
    Axes axes = Axes::all;
    float time = 1.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    /// Only for show (a page flying in, a coin burst): with reduced motion it jumps to its end.
    bool decoration = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
  };
  /// By an offset from the current value; components of zero are left alone.
  struct By {
    Vector3 by;
    float time = 1.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
  };
  /// A punch or shake of this size around the value the object has when the tween starts;
  /// components of zero are left alone, and the object is back at that value at the end.
  /// The ease warps the progress along the punch or the shake's fading (linear leaves it as is).
  struct Amount {
    Vector3 amount;
    float time = 1.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::linear;
    LoopType loop = LoopType::none;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
  };
  /// A number run from one value to another and handed to onUpdate each frame.
  struct Range {
    float from = 0.0f;
    float to = 1.0f;
    float time = 1.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    bool ignoreTimeScale = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
  };

  static TweenHandle MoveTo(TweenTarget target, To def);
  static TweenHandle MoveBy(TweenTarget target, By def);
  static TweenHandle MoveFrom(TweenTarget target, From def);
  static TweenHandle ScaleTo(TweenTarget target, To def);
  static TweenHandle ScaleFrom(TweenTarget target, From def);
  static TweenHandle RotateTo(TweenTarget target, To def);
  static TweenHandle RotateBy(TweenTarget target, By def);
  /// A value tween that belongs to owner: it pauses while owner is hidden and ends with it.
  static TweenHandle Value(TweenTarget owner, Range def);

  /// A quick swing out and back that dies away (buttons, counters).
  static TweenHandle PunchPosition(TweenTarget target, Amount def);
  static TweenHandle PunchScale(TweenTarget target, Amount def);
  static TweenHandle PunchRotation(TweenTarget target, Amount def);
  /// A random jitter, drawn from engine::Random each frame, that fades to nothing.
  static TweenHandle ShakePosition(TweenTarget target, Amount def);
  static TweenHandle ShakeScale(TweenTarget target, Amount def);
  static TweenHandle ShakeRotation(TweenTarget target, Amount def);

  /// Stops the tween where it is, without its completion call. A stale handle does nothing.
  static void Cancel(TweenHandle handle);
  /// Stops every tween of the object where it is, without completion calls.
  static void CancelAll(TweenTarget target);
  static bool IsRunning(TweenHandle handle);

  /// For players who need less motion on the screen, on the current engine: from now on punches
  /// and shakes leave their object still, looping motions (bobbing, pulsing, spinning) do not
  /// start, and decoration tweens jump to their end; those that jump do so in the next frame,
  /// whatever their delay, and then complete. Value tweens and the other motions (the run's
  /// own) are not touched.
  static void SetReducedMotion(bool reduced);
  static bool reducedMotion();
};

}  // namespace engine
