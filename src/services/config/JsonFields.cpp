#include "services/config/JsonFields.h"

#include "platform/core/Log.h"

namespace engine::json_fields {

void LogMistyped(std::string_view path, const nlohmann::json& value) {
  constexpr std::size_t kShown = 60;
  std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
  Debug::LogError(std::string(path) + " cannot take " + shown + "; it keeps its initial value");
}

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view name) {
  auto object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded()) {
    Debug::LogError(std::string(name) + " is not valid JSON; the document was not read");
    return std::nullopt;
  }
  if (!object.is_object()) {
    Debug::LogError(std::string(name) + " is a JSON " + object.type_name() + ", not an object; the document was not read");
    return std::nullopt;
  }
  return object;
}

}  // namespace engine::json_fields
