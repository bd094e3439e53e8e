#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// bytes random bytes from the system's entropy source as 2 * bytes lower-case hex digits: for
/// account keys, session tokens and salts, which must not be guessable from earlier ones (the
/// game's seeded Random is the opposite).
std::string EntropyHex(std::size_t bytes);

}  // namespace engine
