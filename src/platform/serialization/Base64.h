#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Bytes as standard base64 text (RFC 4648, with padding), for binary data kept in JSON.
std::string Base64Encode(std::string_view bytes);
/// The bytes of base64 text; characters outside the alphabet (padding, line breaks) are skipped.
std::string Base64Decode(std::string_view text);

}  // namespace engine
