#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "state/GameData.h"

/// Owns the game-data record: loads it (or makes it on first run) before its first frame and
/// writes it back whenever the app is paused or quits. Users change the record's fields
/// through Instance's Change, which saves at once, so a kill never leaves the record behind
/// the settings that were written with it. Before the first load, temporary files of saves
/// killed in an earlier run are removed from the data folder.
///
/// A file that exists but does not hold a record is renamed to "<file>.damaged-<n>" (kept for
/// inspection), logged as an error and then treated as missing.
class GameDataHandler : public engine::Component {
 public:
  /// The handler woken last; null before any wakes and once that one is destroyed.
  static inline GameDataHandler* Instance = nullptr;

  /// The record in memory; absent until loaded or made.
  std::optional<::GameData> GameData;

  /// The JSON form of the record in this file; "" when there is no file (or it was damaged).
  std::string getLocalGameData(const std::string& path);
  /// Replaces GameData by a record with zero values.
  void InitGameData();
  /// Replaces the file with this record. Does nothing while GameData is absent. True when written.
  bool SetLocalData(const std::string& path, const ::GameData& record);
  /// Writes GameData to the local game-data file.
  void CheckInItSave();
  /// Loads GameData from the local game-data file alone, or makes and saves a fresh one.
  void NoInternetLoadGameData();
  /// Applies edit to GameData and saves the record at once (the file is a few hundred bytes,
  /// replaced atomically). Does nothing while GameData is absent; true when the change is on disk.
  bool Change(const std::function<void(::GameData&)>& edit);

  /// Files larger than this are not game data and are treated as damaged.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void Save();
  static void RemoveOrphans();
  static void MoveAside(const std::string& path, const std::string& reason);
};
