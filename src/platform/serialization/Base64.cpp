/*
 * Turns bytes into base64 text and back by moving six-bit groups through an unsigned accumulator.
 */
#include "platform/serialization/Base64.h"

namespace engine {
namespace {

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kBase64[(v >> shift) & 0x3F]);
  }
  const std::size_t rest = bytes.size() - i;
  // One byte left gives two characters and "==", two bytes give three and "=".
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kBase64[(v >> 18) & 0x3F]);
    out.push_back(kBase64[(v >> 12) & 0x3F]);
    out.push_back(rest == 2 ? kBase64[(v >> 6) & 0x3F] : '=');
    out.push_back('=');
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned v = 0;
  int bits = 0;
  for (const char c : text) {
    const auto at = kBase64.find(c);
    if (at == std::string_view::npos) continue;
    v = ((v << 6) | static_cast<unsigned>(at)) & 0xFFFFFFu;
    bits += 6;
    // A byte goes out once eight bits are gathered. For "TQ==", T is 19 and Q is 16, so v is 1232
    // with 12 bits; 1232 >> 4 is 77, 'M', and the four bits left over are dropped.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((v >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace engine
