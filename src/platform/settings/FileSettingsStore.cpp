/*
 * Keeps settings in a sorted map and mirrors that map to a text file. OpenFile either makes a new
 * file or has Load parse the existing one, falling back to an empty store when parsing fails.
 * After that the getters answer from the map alone, and a change goes to the map first and then
 * through Save, which rebuilds the whole text. The public operations take the same mutex; Load and
 * Save don't, so they run either under a caller's lock or before the store is handed out.
 */
#include "platform/settings/FileSettingsStore.h"

#include <charconv>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/serialization/AtomicFile.h"
#include "platform/web/WebAddress.h"

namespace engine {
namespace {

// Far beyond any settings the game keeps; a larger file is not ours.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
// Load compares the first line with this exactly, so changing it makes existing files count as
// damaged.
constexpr std::string_view kHeader = "tambrel settings 1";

// Accepts both letter cases; -1 marks a character that is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// The bytes of a percent-encoded field; nullopt for a stray '%' or a space.
std::optional<std::string> Decoded(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == ' ') return std::nullopt;
    if (field[i] != '%') {
      out += field[i];
      continue;
    }
    // Both digits must lie inside the field: "%41" gives 4 * 16 + 1 = 65, which is 'A', while "%4"
    // is refused.
    const int high = i + 2 < field.size() ? HexDigit(field[i + 1]) : -1;
    const int low = i + 2 < field.size() ? HexDigit(field[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

}  // namespace

// Null is returned only when a new file cannot be written. A file that fails to load still yields
// a store, an empty one, and the reason goes to the log rather than to error.
std::unique_ptr<FileSettingsStore> FileSettingsStore::OpenFile(const std::filesystem::path& file, std::string* error) {
  std::unique_ptr<FileSettingsStore> store(new FileSettingsStore(file));
  std::error_code ec;
  // A failure here is not checked, since the write below then fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!std::filesystem::exists(file, ec)) {
    // Made now, so that a folder that cannot take the file is known at once.
    std::string reason;
    if (!AtomicFile::Write(file, std::string(kHeader) + "\n", &reason)) {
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
  // Load has left the map empty, so this writes a file with just the header.
  store->Save("");
  return store;
}

// The empty path marks a store without a file; Save returns at once for it.
std::unique_ptr<FileSettingsStore> FileSettingsStore::OpenMemory(std::string*) {
  return std::unique_ptr<FileSettingsStore>(new FileSettingsStore({}));
}

// The error pointer must not be null, as it is written without a check.
bool FileSettingsStore::Load(std::string* error) {
  const auto bytes = AtomicFile::Read(file_, kMaxFileBytes, error);
  if (!bytes) return false;
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    *error = "not a settings file";
    return false;
  }
  for (int number = 2; std::getline(in, line); ++number) {
    // The key starts at index 2, after the kind letter and a space. In "i volume 7" the next space
    // is at 8, so the key is "volume" and the value "7".
    const std::size_t keyEnd = line.find(' ', 2);
    const std::optional<std::string> key =
        line.size() > 2 && line[1] == ' ' && keyEnd != std::string::npos ? Decoded(std::string_view(line).substr(2, keyEnd - 2))
                                                                        : std::nullopt;
    const std::string_view value = keyEnd != std::string::npos ? std::string_view(line).substr(keyEnd + 1) : "";
    int whole = 0;
    // The number must fill the whole value: "7x" stops at the x and is refused, as is a number too
    // large for int.
    const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), whole);
    const std::optional<std::string> text = line[0] == 's' ? Decoded(value) : std::nullopt;
    if (key && line[0] == 'i' && problem == std::errc() && end == value.data() + value.size() && !value.empty()) {
      // If a key appears twice, the later line wins.
      values_.insert_or_assign(*key, whole);
    } else if (key && text) {
      values_.insert_or_assign(*key, *text);
    } else {
      // Entries from earlier lines are dropped too, or the caller would save them into the fresh
      // file.
      values_.clear();
      *error = "line " + std::to_string(number) + " is not a setting";
      return false;
    }
  }
  return true;
}

// Setters call this with the mutex held, which keeps two file writes from overlapping; locking
// here again would deadlock. The key serves only the log message.
void FileSettingsStore::Save(std::string_view key) const {
  if (file_.empty()) return;
  std::string text(kHeader);
  text += '\n';
  for (const auto& [name, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      text += "i " + PercentEncoded(name) + " " + std::to_string(*number) + "\n";
    } else {
      text += "s " + PercentEncoded(name) + " " + PercentEncoded(std::get<std::string>(value)) + "\n";
    }
  }
  std::string error;
  // After a failure, the next save that succeeds also stores this change, because the text is
  // built from the whole map.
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

// Returns a copy made under the lock, so a later change from another thread cannot affect it.
std::string FileSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

// Ignores the kind: a key holding a string counts here, although GetInt answers its default.
bool FileSettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void FileSettingsStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  // Replaces the kind along with the value, so an integer can take the place of a string.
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
  // An absent key leaves the file untouched.
  if (it == values_.end()) return;
  values_.erase(it);
  Save(key);
}

void FileSettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  Save("every key");
}

// A snapshot in the map's key order; later changes do not show in it.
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
