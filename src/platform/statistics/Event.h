#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::statistics {

/// One report to a statistics service: a name (an event token for services that track by
/// token), named parameters and, for services that take one, a numeric value.
struct Event {
  std::string name;
  /// Always a JSON object; empty when the event has no parameters.
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  std::optional<double> value;

  bool operator==(const Event&) const = default;
};

/// {"name", "parameters"} and "value" when there is one.
nlohmann::ordered_json ToJson(const Event& event);

}  // namespace engine::statistics
