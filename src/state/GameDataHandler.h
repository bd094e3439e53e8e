#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "state/GameData.h"

/// Owns the game-data record: loads it (or makes it on first run) before its first frame and
/// writes it back whenever the app is paused or quits. Users change the record's fields
/// through Instance's GameData; a change is durable at the next save.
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
  static void MoveAside(const std::string& path, const std::string& reason);
};
