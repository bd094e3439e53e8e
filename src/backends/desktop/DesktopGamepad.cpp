#include "backends/desktop/DesktopGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSight.h"

namespace desktop {
namespace {

// A stick pushed this far is a move; it must come back within the rest zone before the next.
constexpr int kStickPushed = 16000;
constexpr int kStickRested = 8000;
// Off the line of a move, sideways distance counts this much more than distance ahead.
constexpr float kSidewaysWeight = 2.0f;
// Left and right on a focused slider move its value by this much.
constexpr float kSliderStep = 0.1f;

}  // namespace

DesktopGamepad::DesktopGamepad(std::string pauseControl) : pauseControl_(std::move(pauseControl)) {}

DesktopGamepad::~DesktopGamepad() {
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void DesktopGamepad::Open(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    engine::Debug::LogError(std::string("Game controller: ") + SDL_GetError());
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.contains(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  engine::Debug::Log(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void DesktopGamepad::Close(int instanceId) {
  const auto at = pads_.find(instanceId);
  if (at == pads_.end()) return;
  SDL_GameControllerClose(at->second);
  pads_.erase(at);
  engine::Debug::Log("Game controller disconnected");
  if (pads_.empty()) focus_.reset();
}

void DesktopGamepad::BeginFrame() {
  if (!releasePending_) return;
  releasePending_ = false;
  const engine::Vector3 at = engine::Input::mousePosition();
  engine::Input::FeedPointerUp(at.x, at.y);
}

bool DesktopGamepad::Handle(const SDL_Event& event, engine::Engine& engine) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN: OnButton(event.cbutton.button, engine); return true;
    case SDL_CONTROLLERAXISMOTION: OnStick(event.caxis.axis, event.caxis.value, engine); return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    default: return false;
  }
}

void DesktopGamepad::OnButton(int button, engine::Engine& engine) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      if (const std::optional<engine::Rect> ring = FocusRing(engine)) {
        Press(ring->center());
      } else {
        engine::Input::FeedKeyDown(engine::KeyCode::Space);
      }
      break;
    case SDL_CONTROLLER_BUTTON_B: engine::Input::FeedKeyDown(engine::KeyCode::Escape); break;
    case SDL_CONTROLLER_BUTTON_START: PressNamed(pauseControl_, engine); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Move(Direction::Up, engine); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Move(Direction::Down, engine); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Move(Direction::Left, engine); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Move(Direction::Right, engine); break;
    default: break;
  }
}

void DesktopGamepad::OnStick(int axis, int value, engine::Engine& engine) {
  bool* rested = axis == SDL_CONTROLLER_AXIS_LEFTX ? &stickRestedX_ : axis == SDL_CONTROLLER_AXIS_LEFTY ? &stickRestedY_ : nullptr;
  if (!rested) return;
  if (std::abs(value) < kStickRested) {
    *rested = true;
    return;
  }
  if (!*rested || std::abs(value) < kStickPushed) return;
  *rested = false;
  // The stick's y grows downwards.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    Move(value < 0 ? Direction::Left : Direction::Right, engine);
  } else {
    Move(value < 0 ? Direction::Up : Direction::Down, engine);
  }
}

bool DesktopGamepad::StepSlider(Direction direction, engine::Engine& engine) {
  if (direction != Direction::Left && direction != Direction::Right) return false;
  const std::optional<engine::Rect> ring = FocusRing(engine);
  const engine::GameObject* object = ring ? engine.FindObject(*focus_) : nullptr;
  const auto* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
  if (!slider) return false;
  // A press where the slider's value a step along lies, as a finger would make it.
  const float value = std::clamp(slider->value() + (direction == Direction::Left ? -kSliderStep : kSliderStep), 0.0f, 1.0f);
  Press({ring->x + value * ring->width, ring->y + ring->height * 0.5f});
  return true;
}

void DesktopGamepad::Move(Direction direction, engine::Engine& engine) {
  const auto* events = engine.GetSystem<engine::UiEventSystem>();
  if (!events) return;
  if (StepSlider(direction, engine)) return;
  // What the screen showed after the last frame: controls of a scene that has only just come
  // in are reached from the next frame on.
  const engine::UiSight sight(*events);
  const std::optional<engine::Rect> ring = FocusRing(engine);
  const engine::Vector2 screenMiddle{static_cast<float>(engine::Screen::width()) * 0.5f,
                                     static_cast<float>(engine::Screen::height()) * 0.5f};
  const engine::Vector2 from = ring ? ring->center() : screenMiddle;
  // Screen pixels run up from the bottom.
  const bool across = direction == Direction::Left || direction == Direction::Right;
  const float sign = direction == Direction::Right || direction == Direction::Up ? 1.0f : -1.0f;
  const engine::GameObject* best = nullptr;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (const engine::GameObject* control : sight.ReachableControls()) {
    if (focus_ && control->id() == *focus_) continue;
    const engine::UiSight::Reach reach = sight.ReachOf(*control);
    const float dx = reach.point.x - from.x, dy = reach.point.y - from.y;
    if (!ring) {
      // The first move shows the focus on the control nearest the middle of the screen.
      const float distance = std::hypot(dx, dy);
      if (distance < bestScore) bestScore = distance, best = control;
      continue;
    }
    const float ahead = sign * (across ? dx : dy);
    if (ahead < 1.0f) continue;
    // A control in line (its extent across the move overlaps the focused one's) goes before
    // any other, the nearest first; off the line, nearness ahead counts more than to the side.
    const engine::Rect& r = reach.visible;
    const bool inLine = across ? r.y < ring->yMax() && r.yMax() > ring->y : r.x < ring->xMax() && r.xMax() > ring->x;
    const float score = inLine ? ahead : ahead + kSidewaysWeight * std::abs(across ? dy : dx);
    if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      best = control;
      bestInLine = inLine;
      bestScore = score;
    }
  }
  if (best) focus_ = best->id();
}

void DesktopGamepad::Press(engine::Vector2 at) {
  engine::Input::FeedPointerDown(at.x, at.y);
  releasePending_ = true;
}

bool DesktopGamepad::PressNamed(const std::string& name, engine::Engine& engine) {
  const auto* events = engine.GetSystem<engine::UiEventSystem>();
  if (!events || name.empty()) return false;
  const engine::UiSight sight(*events);
  for (const engine::GameObject* control : sight.ReachableControls()) {
    if (control->name() != name) continue;
    Press(sight.ReachOf(*control).point);
    return true;
  }
  return false;
}

std::optional<engine::Rect> DesktopGamepad::FocusRing(engine::Engine& engine) {
  if (!focus_) return std::nullopt;
  const engine::GameObject* object = engine.FindObject(*focus_);
  const auto* events = engine.GetSystem<engine::UiEventSystem>();
  if (!object || !events) {
    focus_.reset();
    return std::nullopt;
  }
  const engine::UiSight::Reach reach = engine::UiSight(*events).ReachOf(*object);
  if (!reach.reachable) {
    // Its page has gone, or something covers it now: the next move starts afresh.
    focus_.reset();
    return std::nullopt;
  }
  return reach.visible;
}

}  // namespace desktop
