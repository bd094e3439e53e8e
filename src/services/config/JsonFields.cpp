#include "services/config/JsonFields.h"

#include "platform/core/Log.h"

namespace engine::json_fields {
namespace {

constexpr std::size_t kShownCharacters = 60;

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string Describe(const nlohmann::json& value) {
  if (value.is_array()) return "an array of " + Counted(value.size(), "element", "elements");
  if (value.is_object()) return "an object of " + Counted(value.size(), "key", "keys");
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() <= kShownCharacters) return Quoted(text);
    // Cut before quoting, so a long text is never copied or escaped as a whole.
    return Quoted(text.substr(0, kShownCharacters)) + "... (a text of " + std::to_string(text.size()) + " bytes)";
  }
  // Numbers, flags and null are short by nature.
  return value.dump();
}

void LogMistyped(std::string_view path, const nlohmann::json& value) {
  Debug::LogError(std::string(path) + " cannot take " + Describe(value) + "; it keeps its initial value");
}

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view name) {
  bool tooDeep = false;
  // The reader itself keeps its own stack, but every step after it recurses, so a value nested
  // beyond reason ends the read here.
  const nlohmann::json::parser_callback_t depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                                  nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kMaxDepth) {
      tooDeep = true;
    }
    return !tooDeep;
  };
  auto object = nlohmann::json::parse(text, depthCheck, /*allow_exceptions=*/false);
  if (tooDeep) {
    Debug::LogError(std::string(name) + " nests deeper than " + std::to_string(kMaxDepth) +
                    " levels; the document was not read");
    return std::nullopt;
  }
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
