#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"

namespace driver {

/// The state of the app as one JSON object: the loaded scene, the shown pages and popups,
/// every stored setting, the process-wide game fields, the game-data record, run counters and
/// what the services were asked. With a section name, only that section.
nlohmann::ordered_json DumpState(AppHost& host, const std::string& section);

/// Clicks the active button whose object has this name, as a player would. False, with the
/// reason, when there is no such button or it cannot be pressed now.
bool PressButton(const std::string& name, std::string* why);
/// Whether PressButton would find an active, interactable control of that name now.
bool PressableNow(const std::string& name);

}  // namespace driver
