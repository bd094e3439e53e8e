#include "JsonBody.h"

namespace tambrel_server {
namespace {

/// Whether the brackets of text, outside its strings, nest at most maxDepth deep. Only the
/// nesting is looked at; whether the text is JSON at all is the parser's to say.
bool ShallowEnough(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace

nlohmann::json ParseJsonBody(std::string_view text, std::size_t maxDepth) {
  if (!ShallowEnough(text, maxDepth)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace tambrel_server
