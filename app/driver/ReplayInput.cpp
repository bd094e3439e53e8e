/*
 * Carries one outside input between its three forms: an InputEvent, a JSON object of a replay
 * line, and a call into the engine. InputToJson and InputFromJson share the name tables below, so
 * that what one writes the other finds again, and FeedInput then delivers the event. The frame
 * number is no concern of this code; the recorder adds it and the player reads it.
 */
#include "driver/ReplayInput.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/native/LocalNativeLibrary.h"
#include "platform/ui/UiEventSystem.h"

namespace driver {
namespace {

using Json = nlohmann::ordered_json;
using Kind = engine::InputEvent::Kind;

// The names are part of the replay format: if one is changed here, InputFromJson no longer
// recognises it in replays recorded earlier.
struct KeyName {
  engine::KeyCode key;
  std::string_view name;
};
constexpr KeyName kKeyNames[] = {{engine::KeyCode::Space, "space"},
                                 {engine::KeyCode::Escape, "back"},
                                 {engine::KeyCode::Return, "return"},
                                 {engine::KeyCode::F11, "f11"}};

struct PointName {
  Kind kind;
  const char* name;
};
// Inputs that carry a point: the pointer's position, or the screen's size.
constexpr PointName kPointNames[] = {
    {Kind::PointerDown, "down"}, {Kind::PointerMove, "move"}, {Kind::PointerUp, "up"}, {Kind::Screen, "screen"}};

Json Point(float x, float y) { return Json::array({x, y}); }

}  // namespace

nlohmann::ordered_json InputToJson(const engine::InputEvent& event) {
  // Position and screen size share x and y, so the table covers four kinds in one step: a press at
  // 10, 20 becomes {"down": [10.0, 20.0]}.
  for (const PointName& p : kPointNames) {
    if (p.kind == event.kind) return Json{{p.name, Point(event.x, event.y)}};
  }
  switch (event.kind) {
    case Kind::Key:
      for (const KeyName& k : kKeyNames) {
        if (k.key == event.key) return Json{{"key", k.name}};
      }
      return Json{{"key", static_cast<int>(event.key)}};
    case Kind::Wheel: return Json{{"wheel", event.x}};
    case Kind::Pause: return Json{{"pause", event.paused}};
    case Kind::Text: return Json{{"text", event.text}};
    case Kind::Backspace: return Json{{"backspace", true}};
    // An empty object adds nothing to the recorder's line, and InputFromJson reads such a line as
    // no input.
    default: return Json::object();
  }
}

std::optional<engine::InputEvent> InputFromJson(const nlohmann::json& line) {
  for (const PointName& p : kPointNames) {
    const auto at = line.find(p.name);
    // A point of the wrong shape does not end the search; the remaining names are still tried.
    if (at == line.end() || !at->is_array() || at->size() != 2) continue;
    return engine::InputEvent{.kind = p.kind, .x = (*at)[0].get<float>(), .y = (*at)[1].get<float>()};
  }
  if (const auto key = line.find("key"); key != line.end()) {
    for (const KeyName& k : kKeyNames) {
      if (key->is_string() && key->get<std::string>() == k.name) return engine::InputEvent{.kind = Kind::Key, .key = k.key};
    }
    return std::nullopt;
  }
  if (const auto wheel = line.find("wheel"); wheel != line.end() && wheel->is_number()) {
    return engine::InputEvent{.kind = Kind::Wheel, .x = wheel->get<float>()};
  }
  if (const auto pause = line.find("pause"); pause != line.end() && pause->is_boolean()) {
    return engine::InputEvent{.kind = Kind::Pause, .paused = pause->get<bool>()};
  }
  if (const auto text = line.find("text"); text != line.end() && text->is_string()) {
    return engine::InputEvent{.kind = Kind::Text, .text = text->get<std::string>()};
  }
  if (line.contains("backspace")) return engine::InputEvent{.kind = Kind::Backspace};
  // This is also the result for lines that hold a command or a look, and ReplayPlayer::Apply
  // relies on it to go on to those.
  return std::nullopt;
}

void FeedInput(const engine::InputEvent& event, engine::Engine& engine) {
  using engine::Input;
  switch (event.kind) {
    case Kind::PointerDown: Input::FeedPointerDown(event.x, event.y); break;
    case Kind::PointerMove: Input::FeedPointerMove(event.x, event.y); break;
    case Kind::PointerUp: Input::FeedPointerUp(event.x, event.y); break;
    case Kind::Key: Input::FeedKeyDown(event.key); break;
    // A screen size travels as floats like any other point and is cut back to whole pixels here.
    case Kind::Screen: engine::Screen::SetSize(static_cast<int>(event.x), static_cast<int>(event.y)); break;
    case Kind::Pause: engine.SetApplicationPaused(event.paused); break;
    case Kind::Wheel:
      // Without a UI event system the wheel input is dropped without a message; text and backspace
      // do the same without a native library.
      if (auto* ui = engine.GetSystem<engine::UiEventSystem>()) ui->FeedWheel(event.x);
      break;
    case Kind::Text:
      if (auto* library = engine::native::LocalNativeLibrary::Current()) library->FeedText(event.text);
      break;
    case Kind::Backspace:
      if (auto* library = engine::native::LocalNativeLibrary::Current()) library->FeedBackspace();
      break;
  }
}

}  // namespace driver
