/*
 * Answers clock queries from one shared State, whose running values the Engine, a friend, can
 * write directly; the setters here change only the fixed step and the time scale, and clamp both.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

Time::State& Time::state() {
  static State s;
  return s;
}

float Time::deltaTime() {
  const State& s = state();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
// Use timeAsDouble for long spans: near 100000 seconds a float moves in steps of 1/128 second.
float Time::time() { return static_cast<float>(state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::timeAsDouble() { return state().time; }
double Time::unscaledTimeAsDouble() { return state().unscaledTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
// The lower bound keeps the step above zero: 0 becomes 0.0001.
void Time::SetFixedDeltaTime(float seconds) { state().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = std::max(scale, 0.0f); }
long Time::frameCount() { return state().frameCount; }
double Time::realtimeSinceStartup() { return state().unscaledTime; }

}  // namespace engine
