/*
 * Answers questions about the device and passes on requests such as opening a URL, all from one
 * shared state behind one mutex. Getters return copies, so no caller holds a reference into the
 * state once the lock is released. Handlers and the clock are copied under the lock and called
 * after it is released, because the mutex is not recursive and a callback that asks Device for
 * something would otherwise deadlock. A request without a handler is logged.
 */
#include "platform/device/Device.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "BuildInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// The initial values hold until a setter replaces them and come back with Reset. An empty path,
// clock or action is meaningful: it selects the fallback in the method that uses it.
struct DeviceState {
  std::optional<std::string> persistentDataPath;
  bool internetReachable = false;
  std::string systemLanguage = "English";
  std::string appIdentifier = "com.korvane.tambrel";
  std::string version{kGameVersion};
  std::string productName = "Tambrel - Running Game";
  Device::Clock clock;
  Device::Actions actions;
};

// Web transfers and advert callbacks read the device from worker threads.
std::mutex& StateMutex() {
  static std::mutex m;
  return m;
}
// Hold StateMutex for as long as the returned reference is used.
DeviceState& State() {
  static DeviceState state;
  return state;
}

// Unset and empty variables both come back as an empty string, so callers treat them alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Tries HOME, then the user's account entry, then the temporary folder, so there is an answer even
// for an account without a home.
std::string HomeFolder() {
  if (auto home = Environment("HOME"); !home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  return std::filesystem::temp_directory_path().string();
}

}  // namespace

std::string Device::DefaultPersistentDataPath() {
  // This path is taken as it stands, with no subfolder added, whereas an XDG_DATA_HOME of /data
  // gives /data/tambrel.
  if (auto explicitPath = Environment("TAMBREL_DATA"); !explicitPath.empty()) return explicitPath;
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules ask.
  if (auto xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
    return (std::filesystem::path(xdg) / "tambrel").string();
  }
  return (std::filesystem::path(HomeFolder()) / ".local" / "share" / "tambrel").string();
}

std::string Device::persistentDataPath() {
  std::string path;
  {
    std::lock_guard lock(StateMutex());
    if (State().persistentDataPath) path = *State().persistentDataPath;
  }
  // Worked out again on each call while no path is set, so a changed environment variable takes
  // effect. The lock is already released here, which lets a log sink call Device if the folder
  // cannot be made.
  if (path.empty()) path = DefaultPersistentDataPath();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // A failure is only logged and the path is returned all the same, so callers must be ready for
  // file operations in it to fail.
  if (ec) Debug::LogError("cannot make the data folder '" + path + "': " + ec.message());
  return path;
}

void Device::SetPersistentDataPath(std::string path) {
  std::lock_guard lock(StateMutex());
  // An empty path means going back to the default rather than storing an empty one.
  if (path.empty()) {
    State().persistentDataPath.reset();
  } else {
    State().persistentDataPath = std::move(path);
  }
}

bool Device::internetReachable() {
  std::lock_guard lock(StateMutex());
  return State().internetReachable;
}

void Device::SetInternetReachable(bool reachable) {
  std::lock_guard lock(StateMutex());
  State().internetReachable = reachable;
}

std::string Device::systemLanguage() {
  std::lock_guard lock(StateMutex());
  return State().systemLanguage;
}

void Device::SetSystemLanguage(std::string language) {
  std::lock_guard lock(StateMutex());
  State().systemLanguage = std::move(language);
}

std::string Device::appIdentifier() {
  std::lock_guard lock(StateMutex());
  return State().appIdentifier;
}

std::string Device::version() {
  std::lock_guard lock(StateMutex());
  return State().version;
}

std::string Device::productName() {
  std::lock_guard lock(StateMutex());
  return State().productName;
}

void Device::SetIdentity(std::string appIdentifier, std::string version, std::string productName) {
  std::lock_guard lock(StateMutex());
  State().appIdentifier = std::move(appIdentifier);
  State().version = std::move(version);
  State().productName = std::move(productName);
}

std::chrono::system_clock::time_point Device::Now() {
  Clock clock;
  {
    std::lock_guard lock(StateMutex());
    clock = State().clock;
  }
  // Called outside the lock: an injected clock may itself ask the device for something.
  return clock ? clock() : std::chrono::system_clock::now();
}

void Device::SetClock(Clock clock) {
  std::lock_guard lock(StateMutex());
  State().clock = std::move(clock);
}

void Device::SetActions(Actions actions) {
  // Replaces all the actions together: one left empty in the new set loses its earlier handler.
  std::lock_guard lock(StateMutex());
  State().actions = std::move(actions);
}

void Device::OpenURL(std::string_view url) {
  std::function<void(std::string_view)> handler;
  {
    std::lock_guard lock(StateMutex());
    handler = State().actions.openUrl;
  }
  if (handler) {
    handler(url);
  } else {
    Debug::Log("OpenURL " + std::string(url) + " (no handler)");
  }
}

void Device::Vibrate() {
  std::function<void()> handler;
  {
    std::lock_guard lock(StateMutex());
    handler = State().actions.vibrate;
  }
  if (handler) {
    handler();
  } else {
    Debug::Log("Vibrate (no handler)");
  }
}

void Device::Quit() {
  std::function<void()> handler;
  {
    std::lock_guard lock(StateMutex());
    // Copied before the engine quits, so a handler replaced during OnApplicationQuit does not
    // affect this call.
    handler = State().actions.quit;
  }
  // Components hear OnApplicationQuit before the backend ends the program.
  if (Engine* current = Engine::TryCurrent()) current->Quit();
  if (handler) {
    handler();
  } else {
    Debug::Log("Quit (no handler)");
  }
}

void Device::Reset() {
  std::lock_guard lock(StateMutex());
  State() = DeviceState{};
}

}  // namespace engine
