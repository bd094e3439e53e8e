/*
 * Turns an event into ordered JSON; a missing value gives no "value" key.
 */
#include "platform/statistics/Event.h"

namespace engine::statistics {

nlohmann::ordered_json ToJson(const Event& event) {
  nlohmann::ordered_json out{{"name", event.name}, {"parameters", event.parameters}};
  if (event.value) out["value"] = *event.value;
  return out;
}

}  // namespace engine::statistics
