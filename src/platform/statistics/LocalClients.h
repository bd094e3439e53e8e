#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/statistics/QueuedClient.h"
#include "platform/statistics/Service.h"

namespace engine::statistics {

/// The game's own clients for all six services, each with its queue file in one folder. They are
/// put in the service slots when made and taken out when destroyed.
class LocalClients {
 public:
  /// Stored string setting holding the collector address; absent or empty keeps events queued.
  static constexpr const char* STATISTICS_COLLECTOR = "STATISTICS_COLLECTOR";

  struct Options {
    std::filesystem::path folder;
    std::string collectorUrl;
  };
  /// The queue folder persistentDataPath() + "/stats" and the collector from the settings store.
  static Options FromSettings();

  explicit LocalClients(const Options& options);
  LocalClients(const LocalClients&) = delete;
  LocalClients& operator=(const LocalClients&) = delete;
  ~LocalClients();

  QueuedClient& client(Service service) { return *clients_[static_cast<std::size_t>(service)]; }
  void SetCollector(const std::string& url);

 private:
  std::array<std::unique_ptr<QueuedClient>, kAllServices.size()> clients_;
};

}  // namespace engine::statistics
