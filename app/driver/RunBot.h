#pragma once

namespace driver {

/// A player for tests and the scripted driver: before each frame it looks at the run and taps
/// (a pointer press inside the accepted area, released the frame after) when a lane switch is
/// on offer and either the running lane ahead holds an obstacle or the other lane holds a
/// passenger that the switch can reach, and no obstacle waits on the other lane.
class RunBot {
 public:
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  /// Call before every engine step. Does nothing without a run scene.
  void BeforeFrame();
  /// Taps made so far.
  int taps() const { return taps_; }

 private:
  bool WantsSwitch() const;

  bool enabled_ = false;
  bool pressed_ = false;
  int taps_ = 0;
};

}  // namespace driver
