#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/statistics/Event.h"

namespace engine::statistics {

/// A statistics service as the game sees it: started once with its settings, then fed events.
/// Called on the main thread; a client never reports a failure to the caller.
class Client {
 public:
  static constexpr const char* kAvailable = "available";

  virtual ~Client() = default;

  /// Readies the service with its settings (keys, flags, environment). Answers kAvailable when
  /// events can be taken, otherwise the reason they cannot.
  virtual std::string Start(const nlohmann::ordered_json& settings) = 0;
  virtual void Record(const Event& event) = 0;
};

}  // namespace engine::statistics
