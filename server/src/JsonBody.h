#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tambrel_server {

/// Deepest nesting of arrays and objects taken in a request body. The game's requests nest a
/// few levels; a body of nothing but brackets would otherwise exhaust a worker's stack when it
/// is read, written out or freed.
inline constexpr std::size_t kMaxJsonDepth = 64;

/// The JSON value of a request body; a discarded value when the text is not JSON or nests
/// deeper than maxDepth.
nlohmann::json ParseJsonBody(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

}  // namespace tambrel_server
