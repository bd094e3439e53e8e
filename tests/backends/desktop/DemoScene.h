#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace desktop_demo {

/// Colours the screenshot checks look for.
inline constexpr engine::Color kRailColor = engine::Color::FromRgb(0xd8dde4);
inline constexpr engine::Color kTrainColor = engine::Color::FromRgb(0xd8261c);
inline constexpr engine::Color kCounterColor = engine::Color::FromRgb(0xffd84a);

/// Where the counter text sits, in pixels of a 1280 x 720 window (origin bottom left).
inline constexpr float kCounterLeft = 40.0f, kCounterBottom = 720.0f - 96.0f, kCounterWidth = 260.0f,
                       kCounterHeight = 64.0f;

/// The parts of the demo that tests reach for.
struct DemoObjects {
  engine::GameObject* train = nullptr;
  engine::GameObject* camera = nullptr;
  engine::Text* counter = nullptr;
  engine::Button* button = nullptr;
  engine::GameObject* buttonObject = nullptr;
};

/// Drives the train forward along +z and keeps the camera behind it, as the run does.
class DemoDriver : public engine::Component {
 public:
  engine::GameObject* train = nullptr;
  engine::GameObject* camera = nullptr;
  float speed = 8.0f;

 protected:
  void Update() override;
  void LateUpdate() override;
};

/// Counts whole seconds of game time into a text.
class DemoCounter : public engine::Component {
 public:
  engine::Text* label = nullptr;
  int clicks = 0;

 protected:
  void Update() override;
};

/// Builds the demo: ground, two lanes of rails 1.229 apart along +z, a box train, a camera
/// behind it, sunlight, fog, and a canvas with a counter, a rounded panel, a timer ring and a
/// button.
DemoObjects BuildDemoScene(engine::Engine& engine);

}  // namespace desktop_demo
