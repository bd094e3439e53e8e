#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/InputJournal.h"

namespace engine {
class Engine;
}

namespace driver {

/// An outside input as a line of a replay (without its frame): {"down": [x, y]}, {"key":
/// "space"}, {"pause": true}, {"text": "..."}, ...
nlohmann::ordered_json InputToJson(const engine::InputEvent& event);
/// The input of a replay line; nullopt when the line holds none.
std::optional<engine::InputEvent> InputFromJson(const nlohmann::json& line);
/// Hands the input to the game through the way it first came in.
void FeedInput(const engine::InputEvent& event, engine::Engine& engine);

}  // namespace driver
