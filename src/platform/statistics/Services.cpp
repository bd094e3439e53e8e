/*
 * Routes statistics calls to the client registered for each service and remembers the recent
 * events handed to each. One mutex guards the slots, but Start and Record call the client after
 * releasing it, so a slow client does not hold up other services.
 */
#include "platform/statistics/Services.h"

#include <array>
#include <deque>
#include <mutex>

namespace engine::statistics {
namespace {

struct Slot {
  Client* client = nullptr;
  std::deque<Event> received;
};

struct State {
  std::mutex mutex;
  std::array<Slot, kAllServices.size()> slots;
};

// Built on first use, which makes it usable even from other static initialisers.
State& Shared() {
  static State state;
  return state;
}

Slot& SlotOf(State& state, Service service) { return state.slots[static_cast<std::size_t>(service)]; }

}  // namespace

void Services::Use(Service service, Client* client) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  SlotOf(state, service).client = client;
}

Client* Services::current(Service service) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  return SlotOf(state, service).client;
}

std::string Services::Start(Service service, const nlohmann::ordered_json& settings) {
  Client* client = current(service);
  return client ? client->Start(settings) : std::string("unavailable");
}

// The pointer is used after the lock is released, so a client must not be destroyed while a Record
// call may still be using it.
void Services::Record(Service service, const Event& event) {
  Client* client = nullptr;
  {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    Slot& slot = SlotOf(state, service);
    client = slot.client;
    // Without a client the event is dropped and not remembered either.
    if (!client) return;
    slot.received.push_back(event);
    if (slot.received.size() > kReceivedKept) slot.received.pop_front();
  }
  client->Record(event);
}

nlohmann::ordered_json Services::Received() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Services without events still appear, with an empty array.
  for (Service service : kAllServices) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const Event& event : SlotOf(state, service).received) events.push_back(ToJson(event));
    out[std::string(ServiceName(service))] = std::move(events);
  }
  return out;
}

void Services::ClearReceived() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  for (Slot& slot : state.slots) slot.received.clear();
}

nlohmann::ordered_json DumpReceived() { return Services::Received(); }

}  // namespace engine::statistics
