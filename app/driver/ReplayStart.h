#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/settings/Settings.h"

namespace driver {

/// The first line of a replay file: what a session started from. The lines after it are the
/// session's events, each with the frame it belongs to (docs/replays.md).
struct ReplayStart {
  /// The layout of the file; a file of another layout is refused.
  static constexpr int kFormat = 1;
  /// The game's version that recorded it; another version's replay is refused.
  std::string version;
  std::uint64_t seed = 1;
  /// The device's clock when the session began, in nanoseconds since 1970.
  std::int64_t clockNanoseconds = 0;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string language;
  bool online = false;
  /// The stored settings, with the values of secret keys hidden.
  std::vector<engine::SettingEntry> settings;
  /// The files of the data folder (the game-data file among them), by name, as bytes.
  std::map<std::string, std::string> files;

  /// What the session will find in its data folder: the stored settings and the folder's own
  /// files (not the settings database, nor the folders of replays, statistics or temporary
  /// files). Read before the app opens the folder.
  static ReplayStart FromDataFolder(const std::filesystem::path& dataDir);
  /// Fills an empty data folder with the settings and files, so that a replay starts where the
  /// session did. False, with the reason, when it cannot.
  bool WriteDataFolder(const std::filesystem::path& dataDir, std::string* why) const;

  nlohmann::ordered_json ToJson() const;
  /// The start of a replay of this build; nullopt, with a reason a player can act on, for a
  /// line that is not one or a replay of another version.
  static std::optional<ReplayStart> FromJson(const nlohmann::json& line, std::string* why);
};

}  // namespace driver
