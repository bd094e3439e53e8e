/*
 * Builds the save file's path on first use and keeps it, so later calls agree until it is reset.
 */
#include "state/GameConstants_Korvane.h"

#include "platform/device/Device.h"

#include <optional>

namespace {

std::optional<std::string>& FixedPath() {
  static std::optional<std::string> path;
  return path;
}

}  // namespace

std::string GameConstants_Korvane::LocalGameDataPath() {
  auto& path = FixedPath();
  if (!path) path = engine::Device::persistentDataPath() + "/GameData.dat";
  return *path;
}

void GameConstants_Korvane::ResetLocalGameDataPath() { FixedPath().reset(); }
