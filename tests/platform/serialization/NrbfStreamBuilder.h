#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace testing_support {

/// Spells out a binary object stream byte by byte, so that tests state the bytes they expect
/// (or the damaged input they feed) field by field.
class NrbfStreamBuilder {
 public:
  NrbfStreamBuilder& Byte(std::uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  NrbfStreamBuilder& Bytes(std::initializer_list<std::uint8_t> bs) {
    bytes_.insert(bytes_.end(), bs);
    return *this;
  }
  NrbfStreamBuilder& Int32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int s = 0; s < 32; s += 8) bytes_.push_back(static_cast<std::uint8_t>(u >> s));
    return *this;
  }
  /// A length-prefixed string (7-bit variable-length size, then the bytes).
  NrbfStreamBuilder& String(std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    while (n >= 0x80) {
      bytes_.push_back(static_cast<std::uint8_t>((n & 0x7F) | 0x80));
      n >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(n));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  /// Stream header with this root id, no remoting headers, version 1.0.
  NrbfStreamBuilder& Header(std::int32_t rootId = 1) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
  NrbfStreamBuilder& Library(std::int32_t id, std::string_view name) { return Byte(12).Int32(id).String(name); }
  NrbfStreamBuilder& ObjectString(std::int32_t id, std::string_view value) { return Byte(6).Int32(id).String(value); }
  NrbfStreamBuilder& Reference(std::int32_t id) { return Byte(9).Int32(id); }
  NrbfStreamBuilder& End() { return Byte(11); }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace testing_support
