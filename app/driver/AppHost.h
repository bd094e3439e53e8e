#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/statistics/LocalClients.h"

namespace driver {

struct AppOptions {
  /// Persistent-data folder: settings database, game-data file, downloads.
  std::string dataDir;
  std::uint64_t seed = 1;
};

/// The game without a window: the engine with the game's systems and scenes, the settings store
/// in the data folder, the log kept for inspection. Both programs build on it.
class AppHost {
 public:
  explicit AppHost(const AppOptions& options);
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;
  ~AppHost();

  engine::Engine& engine() { return *engine_; }
  /// Loads the start scene (build index 0) at the end of the next frame.
  void Launch();
  const std::deque<std::string>& recentLog() const { return log_; }
  const std::deque<std::string>& recentErrors() const { return errors_; }

 private:
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::statistics::LocalClients> statistics_;
  std::unique_ptr<engine::Engine> engine_;
  std::deque<std::string> log_;
  std::deque<std::string> errors_;
};

}  // namespace driver
