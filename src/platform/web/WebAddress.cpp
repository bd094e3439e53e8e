/*
 * Checks address schemes and escapes text for use in addresses, byte by byte and without keeping
 * state.
 */
#include "platform/web/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The length test must come first, as std::equal reads prefix.size() characters of text.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative char values, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsWebAddress(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // High four bits first: a space, 0x20, becomes "%20".
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0x0f];
    }
  }
  return out;
}

}  // namespace engine
