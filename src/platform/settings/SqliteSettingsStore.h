#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The settings store in one SQLite table (key, kind, value). The file runs in WAL mode and
/// every setter commits on its own, so a value whose setter returned survives the process being
/// killed at any moment; the disk is waited for at checkpoints, not at every value, so a power
/// cut may take the values stored since the last one. Safe to call from several threads.
class SqliteSettingsStore final : public SettingsStore {
 public:
  /// Opens the file, or makes it when the first value is stored; a damaged database is moved
  /// aside and a fresh one made. Null and a reason when the file cannot serve (bad path, a
  /// folder it cannot write to, not a database, unexpected layout).
  static std::unique_ptr<SqliteSettingsStore> OpenFile(const std::filesystem::path& file, std::string* error);
  static std::unique_ptr<SqliteSettingsStore> OpenMemory(std::string* error);

  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;
  ~SqliteSettingsStore() override;

  int GetInt(std::string_view key, int defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<SettingEntry> All() const override;

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  // Stored in the kind column; never renumber.
  static constexpr int kKindInt = 0;
  static constexpr int kKindString = 1;

  SqliteSettingsStore() = default;
  OpenResult Connect(const std::string& target, bool isFile, std::string* error);
  bool Prepare(std::string* error);
  void Close();
  /// Makes the file of a first start if not yet made; false (logged) when it cannot be.
  bool Made();
  /// Runs a prepared write on its own; logs a failure.
  void RunWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key);

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string name_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

}  // namespace engine
