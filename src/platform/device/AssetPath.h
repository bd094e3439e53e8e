#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Where a packaged file (relative to the assets folder, "config/BaseData.txt") lives:
/// under $TAMBREL_ASSETS when set; else under ../assets or ../../assets next to the running
/// program, whichever holds the file; else under the source tree's assets folder. The file
/// itself may not exist.
std::filesystem::path AssetPath(std::string_view relative);

}  // namespace engine
