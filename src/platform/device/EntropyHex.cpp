/*
 * Turns random bytes into hex text, drawn from a replaceable source held in one function-local
 * static; while that source is empty, draws go to std::random_device.
 */
#include "platform/device/EntropyHex.h"

#include <random>
#include <utility>

namespace engine {
namespace {

EntropySource& Source() {
  static EntropySource source;
  return source;
}

}  // namespace

std::string SystemEntropyHex(std::size_t bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string out;
  out.reserve(bytes * 2);
  for (std::size_t i = 0; i < bytes; ++i) {
    const auto byte = static_cast<unsigned>(device() & 0xffu);
    // High digit first, so byte 0x3a is written as "3a".
    out += kHex[byte >> 4];
    out += kHex[byte & 0xfu];
  }
  return out;
}

std::string EntropyHex(std::size_t bytes, EntropyUse use) {
  return Source() ? Source()(bytes, use) : SystemEntropyHex(bytes);
}

void SetEntropySource(EntropySource source) { Source() = std::move(source); }

}  // namespace engine
