#pragma once

#include <nlohmann/json.hpp>

namespace engine::native {

/// What the local device library holds and was asked, for the headless driver: the visible and
/// recent toasts, the loading indicator, the open and recent dialogs, the web view, shares,
/// notification channels, scheduled and delivered notifications and the recent calls by name.
/// Null when no local library exists.
nlohmann::ordered_json DumpNativeState();

}  // namespace engine::native
