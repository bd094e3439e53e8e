/*
 * Forwards static settings calls to whichever store is in use, and picks the store type at build
 * time. Open and OpenInMemory create a store that the caller owns; Use then publishes its bare
 * pointer through an atomic. Each forwarding call loads that pointer once, so its null check and
 * its use see the same store even if Use runs meanwhile.
 */
#include "platform/settings/Settings.h"

#include "platform/core/Log.h"
#if TAMBREL_SETTINGS_IN_FILE
#include "platform/settings/FileSettingsStore.h"
#else
#include "platform/settings/SqliteSettingsStore.h"
#endif

#include <atomic>

namespace engine {
namespace {

std::atomic<SettingsStore*> currentStore{nullptr};
// Cleared on every Use, so each stretch without a store is reported once.
std::atomic<bool> reportedMissing{false};

void ReportWriteWithoutStore(std::string_view key) {
  // The exchange lets just one of several racing threads see false and log.
  if (!reportedMissing.exchange(true)) {
    Debug::LogError("settings: no store in use; '" + std::string(key) + "' and later writes are not kept");
  }
}

}  // namespace

#if TAMBREL_SETTINGS_IN_FILE
using StoreKind = FileSettingsStore;
#else
using StoreKind = SqliteSettingsStore;
#endif

// The reason for a failure goes to error if given, otherwise to the log, so it is not lost.
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file, std::string* error) {
  std::string reason;
  auto store = StoreKind::OpenFile(file, &reason);
  if (!store) {
    if (error) {
      *error = reason;
    } else {
      Debug::LogError(reason);
    }
  }
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  std::string reason;
  auto store = StoreKind::OpenMemory(&reason);
  if (!store) Debug::LogError(reason);
  return store;
}

// The owner must keep the store alive until it has been replaced here and calls already running on
// it have ended.
void Settings::Use(SettingsStore* store) {
  currentStore.store(store);
  reportedMissing.store(false);
}

SettingsStore* Settings::current() { return currentStore.load(); }

int Settings::GetInt(std::string_view key, int defaultValue) {
  SettingsStore* store = current();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  SettingsStore* store = current();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

// Without a store, no key exists.
bool Settings::HasKey(std::string_view key) {
  SettingsStore* store = current();
  return store && store->HasKey(key);
}

void Settings::SetInt(std::string_view key, int value) {
  if (SettingsStore* store = current()) {
    store->SetInt(key, value);
  } else {
    ReportWriteWithoutStore(key);
  }
}

void Settings::SetString(std::string_view key, std::string_view value) {
  if (SettingsStore* store = current()) {
    store->SetString(key, value);
  } else {
    ReportWriteWithoutStore(key);
  }
}

// Deleting counts as a write, so it too is reported when no store is in use.
void Settings::DeleteKey(std::string_view key) {
  if (SettingsStore* store = current()) {
    store->DeleteKey(key);
  } else {
    ReportWriteWithoutStore(key);
  }
}

void Settings::DeleteAll() {
  if (SettingsStore* store = current()) {
    store->DeleteAll();
  } else {
    ReportWriteWithoutStore("every key");
  }
}

}  // namespace engine
