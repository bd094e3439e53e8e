#include "platform/settings/FileSettingsStore.h"

#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/serialization/AtomicFile.h"

namespace engine {
namespace {

// Far beyond any settings the game keeps; a larger file is not ours.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

}  // namespace

std::unique_ptr<FileSettingsStore> FileSettingsStore::OpenFile(const std::filesystem::path& file, std::string* error) {
  std::unique_ptr<FileSettingsStore> store(new FileSettingsStore(file));
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!std::filesystem::exists(file, ec)) {
    // Made now, so that a folder that cannot take the file is known at once.
    std::string reason;
    if (!AtomicFile::Write(file, std::string_view("{}"), &reason)) {
      if (error) *error = "settings file '" + file.string() + "' cannot be made: " + reason;
      return nullptr;
    }
    return store;
  }
  std::string reason;
  if (store->Load(&reason)) return store;
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::filesystem::rename(file, aside, ec);
  Debug::LogError("settings file '" + file.string() + "' was damaged (" + reason + "); " +
                  (ec ? "it could not be kept aside" : "kept it as '" + aside.string() + "'") + " and started afresh");
  store->Save("");
  return store;
}

std::unique_ptr<FileSettingsStore> FileSettingsStore::OpenMemory(std::string*) {
  return std::unique_ptr<FileSettingsStore>(new FileSettingsStore({}));
}

bool FileSettingsStore::Load(std::string* error) {
  const auto bytes = AtomicFile::Read(file_, kMaxFileBytes, error);
  if (!bytes) return false;
  const auto document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!document.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
        value.get<long long>() <= std::numeric_limits<int>::max()) {
      values_.emplace(key, static_cast<int>(value.get<long long>()));
    } else if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else {
      values_.clear();
      *error = "'" + key + "' is neither a whole number nor a text";
      return false;
    }
  }
  return true;
}

void FileSettingsStore::Save(std::string_view key) const {
  if (file_.empty()) return;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [name, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      document[name] = *number;
    } else {
      document[name] = std::get<std::string>(value);
    }
  }
  std::string error;
  // A text that is not UTF-8 (a name from outside) is stored with U+FFFD for its bad bytes
  // rather than failing the write.
  const std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!AtomicFile::Write(file_, text, &error)) {
    Debug::LogError("settings: cannot store '" + std::string(key) + "': " + error);
  }
}

int FileSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : defaultValue;
}

std::string FileSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

bool FileSettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void FileSettingsStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
  Save(key);
}

void FileSettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::string(value));
  Save(key);
}

void FileSettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save(key);
}

void FileSettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  Save("every key");
}

std::vector<SettingEntry> FileSettingsStore::All() const {
  std::lock_guard lock(mutex_);
  std::vector<SettingEntry> entries;
  for (const auto& [key, value] : values_) {
    SettingEntry entry{.key = key};
    if (const int* number = std::get_if<int>(&value)) {
      entry.isInt = true;
      entry.intValue = *number;
    } else {
      entry.stringValue = std::get<std::string>(value);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace engine
