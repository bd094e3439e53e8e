#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One stored value of the settings store, as listed for inspection.
struct SettingEntry {
  std::string key;
  bool isInt = false;
  int intValue = 0;
  std::string stringValue;
};

/// The persistent key-value store of integers and strings. Every setter is durable when it
/// returns; a read of a key of the other kind answers the default.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  /// Opens (creating if needed) the store in this file; null and a reason on failure.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file, std::string* error = nullptr);
  /// A store that lives in memory only (tests).
  static std::unique_ptr<SettingsStore> OpenInMemory();

  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  /// Every entry, ordered by key.
  virtual std::vector<SettingEntry> All() const = 0;
};

/// The settings store as game code reaches it: static calls on the store in use. With no
/// store in use, reads answer their defaults and writes go nowhere (logged once).
class Settings {
 public:
  /// Makes this store the one in use (not owned); null detaches.
  static void Use(SettingsStore* store);
  static SettingsStore* current();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace engine
