/*
 * Holds the record in memory and writes it whole to one local file. Awake publishes the instance
 * and empties the record; Start clears leftover temporary files, then loads the record or creates
 * a new one. From then on Change, pausing and quitting save it. While there is no record, Change
 * and Save do nothing, so a pause before Start cannot overwrite a file that has not been read yet.
 */
#include "state/GameDataHandler.h"

#include "platform/core/Log.h"
#include "platform/serialization/AtomicFile.h"
#include "state/GameConstants_Korvane.h"

#include <filesystem>
#include <system_error>

// An empty string means there is no usable record, whether the file is absent or damaged. It
// cannot be mistaken for a record, whose JSON always has its braces and keys.
std::string GameDataHandler::getLocalGameData(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "";
  std::string error;
  const auto bytes = engine::AtomicFile::Read(path, kMaxFileBytes, &error);
  if (!bytes) {
    MoveAside(path, error);
    return "";
  }
  const auto record = GameDataFromFileBytes(*bytes, &error);
  if (!record) {
    MoveAside(path, error);
    return "";
  }
  return ToJson(*record);
}

void GameDataHandler::InitGameData() { GameData = ::GameData{}; }

bool GameDataHandler::SetLocalData(const std::string& path, const ::GameData& record) {
  if (!GameData) return false;
  std::string error;
  if (!engine::AtomicFile::Write(path, ToFileBytes(record), &error)) {
    engine::Debug::LogError("Game data not saved: " + error);
    return false;
  }
  return true;
}

void GameDataHandler::CheckInItSave() { Save(); }

void GameDataHandler::NoInternetLoadGameData() {
  const std::string path = GameConstants_Korvane::LocalGameDataPath();
  const std::string text = getLocalGameData(path);
  std::optional<::GameData> loaded;
  if (!text.empty()) loaded = GameDataFromJson(text);
  // By now a damaged file has been renamed if that was possible, so the fresh record normally
  // takes a free path.
  if (!loaded) {
    InitGameData();
    engine::Debug::Log("New game data: " + ToJson(*GameData));
    SetLocalData(path, *GameData);
    return;
  }
  GameData = std::move(loaded);
  CheckInItSave();
}

bool GameDataHandler::Change(const std::function<void(::GameData&)>& edit) {
  if (!GameData) return false;
  // The edit stays in memory even when the write fails and the result is false; the next save
  // tries it again.
  edit(*GameData);
  return SetLocalData(GameConstants_Korvane::LocalGameDataPath(), *GameData);
}

void GameDataHandler::Awake() {
  Instance = this;
  GameData.reset();
}

void GameDataHandler::Start() {
  RemoveOrphans();
  NoInternetLoadGameData();
}

void GameDataHandler::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void GameDataHandler::OnApplicationQuit() { Save(); }

void GameDataHandler::OnDestroy() {
  // Another handler's Awake may have taken over Instance since, and destroying this one must not
  // clear that.
  if (Instance == this) Instance = nullptr;
}

void GameDataHandler::Save() {
  if (GameData) SetLocalData(GameConstants_Korvane::LocalGameDataPath(), *GameData);
}

void GameDataHandler::RemoveOrphans() {
  const std::filesystem::path folder = std::filesystem::path(GameConstants_Korvane::LocalGameDataPath()).parent_path();
  if (const int removed = engine::AtomicFile::RemoveOrphans(folder); removed > 0) {
    engine::Debug::Log("Removed " + std::to_string(removed) + " temporary files of interrupted saves from " +
                       folder.string());
  }
}

void GameDataHandler::MoveAside(const std::string& path, const std::string& reason) {
  std::error_code ec;
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    // Copies kept earlier are not overwritten: with .damaged-1 and .damaged-2 taken, the file
    // becomes .damaged-3.
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec) break;
    engine::Debug::LogError("Game data file " + path + " cannot be read (" + reason + "); kept as " + aside);
    return;
  }
  // Reached when a rename failed, with its cause in ec, or when all 1000 names are taken, usually
  // with no cause to add.
  engine::Debug::LogError("Game data file " + path + " cannot be read (" + reason + ") and cannot be moved aside" +
                          (ec ? ": " + ec.message() : std::string()));
}
