/*
 * Replaces the game's statistics services with recorders. RecordingServices puts a
 * RecordingStatistics into the slot of each service for as long as it lives, and a test reads the
 * starts and events from there; the destructor empties the slots and clears what Services has
 * received.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/statistics/Client.h"
#include "platform/statistics/Services.h"

/// A statistics service that records its starts and events and answers starts as told.
class RecordingStatistics : public engine::statistics::Client {
 public:
  // Returned by Start; a test puts another text here to play a service that could not start.
  std::string startStatus = kAvailable;
  std::vector<nlohmann::ordered_json> starts;
  std::vector<engine::statistics::Event> events;

  std::string Start(const nlohmann::ordered_json& settings) override {
    starts.push_back(settings);
    return startStatus;
  }
  void Record(const engine::statistics::Event& event) override { events.push_back(event); }
};

/// A recorder in every service slot while alive.
class RecordingServices {
 public:
  RecordingServices() {
    for (auto service : engine::statistics::kAllServices) {
      engine::statistics::Services::Use(service, &(*this)[service]);
    }
  }
  // The slots point into recorders_ of this very object, so a copy would not be the one receiving
  // events.
  RecordingServices(const RecordingServices&) = delete;
  RecordingServices& operator=(const RecordingServices&) = delete;
  ~RecordingServices() {
    for (auto service : engine::statistics::kAllServices) engine::statistics::Services::Use(service, nullptr);
    engine::statistics::Services::ClearReceived();
  }

  RecordingStatistics& operator[](engine::statistics::Service service) {
    // Needs enumerator values that begin at 0 and stay below the size of kAllServices.
    return recorders_[static_cast<std::size_t>(service)];
  }

 private:
  std::array<RecordingStatistics, engine::statistics::kAllServices.size()> recorders_;
};
