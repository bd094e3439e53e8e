#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Where an installed program's packaged data lies, relative to the program's own folder, as
/// the install lays them out ("../share/tambrel").
extern const std::string_view kInstalledAssetsFromProgram;

/// Where a packaged file (relative to the assets folder, "config/BaseData.txt") lives: under
/// $TAMBREL_ASSETS when set, else under AssetFolderFor(the running program's folder). The file
/// itself may not exist.
std::filesystem::path AssetPath(std::string_view relative);

/// The assets folder of a program in this folder: the installed data beside it when that folder
/// exists; else, for a program in this build's tree, the checkout's assets; else the installed
/// place, missing, so that the errors say where the data was looked for. An installed program
/// never reads a checkout, whatever the working folder.
std::filesystem::path AssetFolderFor(const std::filesystem::path& programFolder);

}  // namespace engine
