#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/statistics/Client.h"
#include "platform/statistics/Event.h"
#include "platform/statistics/Service.h"

namespace engine::statistics {

/// The six statistics services as game code reaches them: one client slot per service. With no
/// client in a slot, starts answer "unavailable" and events go nowhere.
class Services {
 public:
  /// Last events kept per service for inspection.
  static constexpr std::size_t kReceivedKept = 1000;

  /// Puts this client (not owned) in the service's slot; null empties it.
  static void Use(Service service, Client* client);
  static Client* current(Service service);

  static std::string Start(Service service, const nlohmann::ordered_json& settings);
  /// Hands the event to the service's client and keeps it in the received list.
  static void Record(Service service, const Event& event);

  /// {service name: [event, ...]} for every service, oldest first.
  static nlohmann::ordered_json Received();
  static void ClearReceived();
};

/// The events each statistics service received in this app run (see Services::Received).
nlohmann::ordered_json DumpReceived();

}  // namespace engine::statistics
