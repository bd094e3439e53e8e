#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"
#include "platform/math/Vector3.h"

namespace driver {

/// Account keys of the stand-in services ("..._KEY") are secrets: dumps and replays say only
/// that one is stored, with this text.
bool IsSecretSetting(std::string_view key);
inline constexpr std::string_view kHiddenSecret = "(hidden)";

/// The state of the app as one JSON object: the loaded scene, every stored setting, the
/// process-wide game fields, the game-data record, run counters, what the services were asked,
/// and what the screen shows (the controls a press reaches, the texts a player can read, the
/// shown pages). With a section name, only that section.
nlohmann::ordered_json DumpState(AppHost& host, const std::string& section);

/// Where a player's press on the control named name lands now: the centre of its visible
/// rectangle when a press there reaches it (engine::UiSight). False, with the reason, when no
/// control of that name can be reached.
bool FindPressPoint(const std::string& name, engine::Vector2* at, std::string* why);
/// Whether FindPressPoint would find a place to press now.
bool PressableNow(const std::string& name);

}  // namespace driver
