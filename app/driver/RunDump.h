#pragma once

#include <nlohmann/json.hpp>

namespace driver {

/// The run of the loaded run scene as JSON: the run manager's counters and flags, the train's
/// (lane, speed, position, piece index, booster and magnet), pieces laid and pooled objects
/// shown; null when no run scene is loaded.
nlohmann::ordered_json RunDump();

}  // namespace driver
