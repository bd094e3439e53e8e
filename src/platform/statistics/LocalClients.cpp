/*
 * Builds one queued client per service and registers it in that service's slot for as long as this
 * object lives. The slots hold plain pointers while the array here owns the clients.
 */
#include "platform/statistics/LocalClients.h"

#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/statistics/Services.h"

namespace engine::statistics {

LocalClients::Options LocalClients::FromSettings() {
  return {.folder = std::filesystem::path(Device::persistentDataPath()) / "stats",
          .collectorUrl = Settings::GetString(STATISTICS_COLLECTOR, "")};
}

LocalClients::LocalClients(const Options& options) {
  for (Service service : kAllServices) {
    auto& slot = clients_[static_cast<std::size_t>(service)];
    slot = std::make_unique<QueuedClient>(
        QueueOptions{.service = service, .folder = options.folder, .collectorUrl = options.collectorUrl});
    Services::Use(service, slot.get());
  }
}

LocalClients::~LocalClients() {
  for (Service service : kAllServices) {
    // A slot that was since given another client is left alone; ours is detached here, before the
    // array destroys it.
    if (Services::current(service) == clients_[static_cast<std::size_t>(service)].get()) {
      Services::Use(service, nullptr);
    }
  }
}

void LocalClients::SetCollector(const std::string& url) {
  for (auto& client : clients_) client->SetCollector(url);
}

}  // namespace engine::statistics
