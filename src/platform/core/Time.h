#pragma once

namespace engine {

class Engine;

/// Frame and physics-step clocks of the running engine. Scaled time stops at time scale 0;
/// unscaled time always runs. Inside FixedUpdate, deltaTime() answers the fixed step.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
  /// Seconds since the engine started, unscaled.
  static double realtimeSinceStartup();

 private:
  friend class Engine;
  struct State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    long frameCount = 0;
    bool inFixedStep = false;
  };
  static State& state();
};

}  // namespace engine
