/*
 * Gathers what a session finds in its data folder, carries it through the JSON line that opens a
 * replay, and lays it out again in another folder. FromDataFolder reads the settings database
 * entry by entry and the other kept files as raw bytes, ToJson and FromJson turn them into JSON
 * and back, and WriteDataFolder rebuilds the files and the database. Secret setting texts are
 * replaced as the settings are read, so the steps after that handle only the placeholder.
 */
#include "driver/ReplayStart.h"

#include <fstream>
#include <iterator>

#include "BuildInfo.h"
#include "driver/AppHost.h"
#include "driver/StateDump.h"
#include "platform/serialization/AtomicFile.h"
#include "platform/serialization/Base64.h"

namespace driver {
namespace {

using Json = nlohmann::ordered_json;

// The settings database comes along as its entries, not its pages; names that begin with a dot
// are temporary files of a transfer or a save under way.
bool IsKeptFile(const std::filesystem::directory_entry& entry) {
  // The prefix test also drops files named after the database with something appended. An entry
  // whose type cannot be read counts as not regular and is skipped without throwing.
  const std::string name = entry.path().filename().string();
  std::error_code ec;
  return entry.is_regular_file(ec) && !name.starts_with(".") && !name.starts_with(AppHost::kSettingsFile);
}

// Binary mode keeps line ends as they are, so the bytes written back match those read. A file that
// cannot be opened gives nullopt, an empty one an empty string.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<engine::SettingEntry> StoredSettings(const std::filesystem::path& dataDir) {
  std::error_code ec;
  // A folder without a database gives no settings and never reaches Open, the call WriteDataFolder
  // uses to make one.
  if (!std::filesystem::exists(dataDir / AppHost::kSettingsFile, ec)) return {};
  const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(dataDir / AppHost::kSettingsFile);
  if (!store) return {};
  std::vector<engine::SettingEntry> entries = store->All();
  for (engine::SettingEntry& entry : entries) {
    // The key stays, with a placeholder for its text, so a replay still finds the setting present.
    if (IsSecretSetting(entry.key) && !entry.isInt) entry.stringValue = kHiddenSecret;
  }
  return entries;
}

Json SettingJson(const engine::SettingEntry& e) {
  // The name of the second member carries the type: FromJson takes an entry as an integer exactly
  // when it has "int".
  return e.isInt ? Json{{"key", e.key}, {"int", e.intValue}} : Json{{"key", e.key}, {"str", e.stringValue}};
}

}  // namespace

// Fills only the settings and files; version, seed, clock, screen, language and online keep their
// defaults here. A file that cannot be read is left out.
ReplayStart ReplayStart::FromDataFolder(const std::filesystem::path& dataDir) {
  ReplayStart start;
  start.settings = StoredSettings(dataDir);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
    if (!IsKeptFile(entry)) continue;
    if (auto bytes = ReadWhole(entry.path())) start.files[entry.path().filename().string()] = std::move(*bytes);
  }
  return start;
}

// Stops at the first failure, leaving the files already written in place. why must point to a
// string, since the refusals write through it.
bool ReplayStart::WriteDataFolder(const std::filesystem::path& dataDir, std::string* why) const {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  for (const auto& [name, bytes] : files) {
    // A name from the file must stay inside the folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
      return *why = "the replay names a data file '" + name + "' outside its folder", false;
    }
    if (!engine::AtomicFile::Write(dataDir / name, std::string_view(bytes), why)) return false;
  }
  std::string error;
  const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(dataDir / AppHost::kSettingsFile, &error);
  if (!store) return *why = "cannot make the settings database: " + error, false;
  for (const engine::SettingEntry& e : settings) {
    if (e.isInt) {
      store->SetInt(e.key, e.intValue);
    } else {
      store->SetString(e.key, e.stringValue);
    }
  }
  return true;
}

nlohmann::ordered_json ReplayStart::ToJson() const {
  Json settingsJson = Json::array();
  for (const engine::SettingEntry& e : settings) settingsJson.push_back(SettingJson(e));
  Json filesJson = Json::object();
  // JSON text must be valid UTF-8, which raw file bytes need not be, hence Base64.
  for (const auto& [name, bytes] : files) filesJson[name] = engine::Base64Encode(bytes);
  return Json{{"replay", kFormat},
              {"version", version},
              {"seed", seed},
              {"clock", clockNanoseconds},
              {"screen", {screenWidth, screenHeight}},
              {"language", language},
              {"online", online},
              {"settings", std::move(settingsJson)},
              {"files", std::move(filesJson)}};
}

std::optional<ReplayStart> ReplayStart::FromJson(const nlohmann::json& line, std::string* why) {
  if (!line.is_object() || !line.contains("replay")) return *why = "it is not a replay file", std::nullopt;
  ReplayStart start;
  try {
    start.version = line.at("version").get<std::string>();
    // Checked before the layout, so a replay that differs in both is refused by its version, the
    // reason a player can act on.
    if (start.version != engine::kGameVersion) {
      *why = "it was recorded by version " + start.version + " of the game, and this is version " +
             std::string(engine::kGameVersion) + "; only the version that recorded a replay can play it";
      return std::nullopt;
    }
    if (line.at("replay").get<int>() != kFormat) {
      return *why = "it is a replay of layout " + line.at("replay").dump() + ", which this build cannot read", std::nullopt;
    }
    start.seed = line.at("seed").get<std::uint64_t>();
    start.clockNanoseconds = line.at("clock").get<std::int64_t>();
    // at() throws for a missing member or too short an array, and the catch below turns that into
    // a reason.
    start.screenWidth = line.at("screen").at(0).get<int>();
    start.screenHeight = line.at("screen").at(1).get<int>();
    start.language = line.at("language").get<std::string>();
    start.online = line.at("online").get<bool>();
    for (const auto& e : line.at("settings")) {
      engine::SettingEntry entry{.key = e.at("key").get<std::string>()};
      entry.isInt = e.contains("int");
      if (entry.isInt) {
        entry.intValue = e.at("int").get<int>();
      } else {
        entry.stringValue = e.at("str").get<std::string>();
      }
      start.settings.push_back(std::move(entry));
    }
    for (const auto& [name, text] : line.at("files").items()) {
      start.files[name] = engine::Base64Decode(text.get<std::string>());
    }
  } catch (const nlohmann::json::exception& e) {
    return *why = std::string("its first line is damaged: ") + e.what(), std::nullopt;
  }
  return start;
}

}  // namespace driver
