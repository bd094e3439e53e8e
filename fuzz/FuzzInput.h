#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"

// What every harness shares: the input as text, a quiet log (readers log every input they
// refuse, and printing them would be most of the work) and the way to report a broken promise.
namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() { engine::Debug::SetEcho(false); }

/// Stops the run as a finding: the reader broke a promise of its own (a record that does not
/// read back as itself).
[[noreturn]] inline void Broken() { __builtin_trap(); }

}  // namespace fuzz
