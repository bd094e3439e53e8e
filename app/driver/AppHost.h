#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "driver/LocalServices.h"
#include "driver/NetworkOptions.h"
#include "driver/RealNetwork.h"
#include "social/playgames/LocalPlayGamesClient.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/statistics/LocalClients.h"

namespace driver {

struct AppOptions {
  /// Persistent-data folder: settings database, game-data file, downloads.
  std::string dataDir;
  std::uint64_t seed = 1;
  Network network = Network::Driver;
  /// The maker's server in place of TAMBREL_SERVER (for the whole process); empty keeps it.
  std::string server;
};

/// The game without a window: the engine with the game's systems and scenes, the settings store
/// in the data folder, the log kept for inspection. Both programs build on it.
class AppHost {
 public:
  /// The settings database in the data folder.
  static constexpr const char* kSettingsFile = "settings.db";

  explicit AppHost(const AppOptions& options);
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;
  ~AppHost();

  engine::Engine& engine() { return *engine_; }
  /// The seed the random source started from.
  std::uint64_t seed() const { return seed_; }
  /// Loads the start scene (build index 0) at the end of the next frame.
  void Launch();
  /// The driver's stand-in for the maker's server; null when requests go to the network.
  LocalServices* localServices() { return localServices_.get(); }
  /// True when no web request of the game is in flight (and, on the real network, the
  /// statistics queues have tried to send what they hold).
  bool NetworkSettled();
  /// Called before each headless frame of step seconds: on the real network it keeps the
  /// game's clock from running ahead of a transfer in flight.
  void PaceHeadlessFrame(float step);
  const std::deque<std::string>& recentLog() const { return log_; }
  const std::deque<std::string>& recentErrors() const { return errors_; }

 private:
  void UseStandIns(const AppOptions& options);

  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::statistics::LocalClients> statistics_;
  std::unique_ptr<LocalServices> localServices_;
  std::unique_ptr<RealNetwork> realNetwork_;
  std::unique_ptr<LocalPlayGamesClient> playGames_;
  std::unique_ptr<engine::Engine> engine_;
  std::deque<std::string> log_;
  std::deque<std::string> errors_;
  std::uint64_t seed_ = 1;
};

}  // namespace driver
