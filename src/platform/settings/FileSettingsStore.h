#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/settings/Settings.h"

namespace engine {

/// The settings store as one text file, for builds without SQLite (the browser page): a header
/// line, then one entry a line, "i KEY NUMBER" or "s KEY TEXT", the key and the text
/// percent-encoded so that any bytes come back exactly. The values live in memory and every
/// setter replaces the whole file atomically before it returns, so a value whose setter
/// returned is on disk. A file that does not read as a store is kept aside as
/// "<file>.damaged" and a fresh store made. Safe to call from several threads.
class FileSettingsStore final : public SettingsStore {
 public:
  /// Null and a reason when the folder cannot take the file.
  static std::unique_ptr<FileSettingsStore> OpenFile(const std::filesystem::path& file, std::string* error);
  /// A store that is never written anywhere.
  static std::unique_ptr<FileSettingsStore> OpenMemory(std::string* error);

  FileSettingsStore(const FileSettingsStore&) = delete;
  FileSettingsStore& operator=(const FileSettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<SettingEntry> All() const override;

 private:
  using Value = std::variant<int, std::string>;

  explicit FileSettingsStore(std::filesystem::path file) : file_(std::move(file)) {}
  /// Reads the file into values_; false (values_ empty) when it is not a store.
  bool Load(std::string* error);
  /// Writes every value; logs a failure (the values stay in memory).
  void Save(std::string_view key) const;

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
