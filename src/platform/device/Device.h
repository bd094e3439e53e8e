#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// What the game asks of the device it runs on. Values are set by the program at start-up
/// (the headless driver injects them); the device's outward actions go to a handler that the
/// backend supplies (the desktop opens a browser, the driver records).
class Device {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  /// Folder for the settings database, the game-data file and downloads. Created on demand.
  static std::string persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  /// The default: $TAMBREL_DATA, else $XDG_DATA_HOME/tambrel, else ~/.local/share/tambrel.
  static std::string DefaultPersistentDataPath();

  static bool internetReachable();
  static void SetInternetReachable(bool reachable);
  /// English name of the system language ("English", "German", …).
  static std::string systemLanguage();
  static void SetSystemLanguage(std::string language);

  static std::string appIdentifier();
  static std::string version();
  static std::string productName();
  static void SetIdentity(std::string appIdentifier, std::string version, std::string productName);

  /// The local wall clock; injectable so that runs are repeatable.
  static std::chrono::system_clock::time_point Now();
  static void SetClock(Clock clock);

  struct Actions {
    std::function<void(std::string_view url)> openUrl;
    std::function<void()> vibrate;
    std::function<void()> quit;
  };
  static void SetActions(Actions actions);
  static void OpenURL(std::string_view url);
  static void Vibrate();
  /// Asks the program to end (the engine's quit notification runs first).
  static void Quit();

  /// Back to the start-up values: default identity, language and path, offline, the system
  /// clock and no action handlers.
  static void Reset();
};

}  // namespace engine
