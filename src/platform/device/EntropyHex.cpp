#include "platform/device/EntropyHex.h"

#include <random>

namespace engine {

std::string EntropyHex(std::size_t bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string out;
  out.reserve(bytes * 2);
  for (std::size_t i = 0; i < bytes; ++i) {
    const auto byte = static_cast<unsigned>(device() & 0xffu);
    out += kHex[byte >> 4];
    out += kHex[byte & 0xfu];
  }
  return out;
}

}  // namespace engine
