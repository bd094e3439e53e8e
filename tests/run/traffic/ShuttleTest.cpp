#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "run/traffic/MovingAI.h"
#include "run/traffic/Truck2MoveAnimation.h"
#include "run/traffic/TruckMoveAnimation.h"
#include "support/TestSupport.h"

namespace {

/// Where a shuttling vehicle is after t seconds: the coordinate it drives and its heading.
struct Sample {
  float t;
  float coordinate;
  float yaw;  ///< degrees in [0, 360)
};

struct Case {
  const char* name;
  std::function<void(engine::GameObject&)> attach;
  engine::Vector3 start;
  bool alongZ;
  std::vector<Sample> samples;
};

// Each leg starts moving a frame after the last one ended, so the sweep lags by a few frames.
constexpr float kSlack = 0.5f;

float OffLevel(float degrees) {
  const float a = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
  return std::min(a, 360.0f - a);
}

TEST(Shuttle, EachVehicleRunsItsTwoLegsInEightSecondsEachForEver) {
  const Case cases[] = {
      {"MovingAI",
       [](engine::GameObject& o) { o.AddComponent<MovingAI>()->moveValue = 40; },
       {0.0f, 0.0f, 100.0f},
       true,
       {{4.0f, 80.0f, 90.0f}, {7.9f, 60.5f, 90.0f}, {12.0f, 80.0f, 270.0f}, {16.0f, 100.0f, 270.0f},
        {20.0f, 80.0f, 90.0f}}},
      {"TruckMoveAnimation",
       [](engine::GameObject& o) { o.AddComponent<TruckMoveAnimation>(); },
       {0.0f, 0.0f, 50.0f},
       false,
       {{4.0f, -13.5f, 270.0f}, {12.0f, 2.0f, 90.0f}, {16.0f, 31.0f, 90.0f}, {20.0f, 2.0f, 270.0f}}},
      {"Truck2MoveAnimation",
       [](engine::GameObject& o) { o.AddComponent<Truck2MoveAnimation>(); },
       {0.0f, 0.0f, 50.0f},
       false,
       {{4.0f, 15.5f, 90.0f}, {12.0f, 2.0f, 270.0f}, {16.0f, -27.0f, 270.0f}, {20.0f, 2.0f, 90.0f}}},
  };
  for (const Case& c : cases) {
    testing_support::SteppedEngine sim;
    sim.engine().AddSystem<engine::TweenSystem>();
    engine::GameObject* vehicle = engine::GameObject::Create(c.name);
    vehicle->transform().SetPosition(c.start);
    // Tilted as placed in a scene: each leg must set a pure turn about the vertical axis.
    vehicle->transform().SetEulerAngles({10.0f, 0.0f, 5.0f});
    c.attach(*vehicle);
    float elapsed = 0.0f;
    for (const Sample& s : c.samples) {
      sim.Seconds(s.t - elapsed);
      elapsed = s.t;
      const engine::Vector3 p = vehicle->transform().position();
      const engine::Vector3 e = vehicle->transform().eulerAngles();
      EXPECT_NEAR(c.alongZ ? p.z : p.x, s.coordinate, kSlack) << c.name << " at " << s.t;
      EXPECT_NEAR(e.y, s.yaw, 0.01f) << c.name << " at " << s.t;
      EXPECT_NEAR(OffLevel(e.x) + OffLevel(e.z), 0.0f, 0.01f) << c.name << " stays level";
      EXPECT_EQ(c.alongZ ? p.x : p.z, c.alongZ ? c.start.x : c.start.z) << c.name << " drives one coordinate only";
    }
  }
}

}  // namespace
