#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

/// What a draw of entropy is for: a name that others may see, or a secret (a key, a salt).
enum class EntropyUse { Identifier, Secret };

/// bytes random bytes from the system's entropy source as 2 * bytes lower-case hex digits: for
/// account keys, session tokens and salts, which must not be guessable from earlier ones (the
/// game's seeded Random is the opposite).
std::string EntropyHex(std::size_t bytes, EntropyUse use = EntropyUse::Secret);

/// The same from the system's source, whatever source is set.
std::string SystemEntropyHex(std::size_t bytes);

/// Where EntropyHex draws from from now on (a replay hands back the identifiers it recorded);
/// null goes back to the system's source.
using EntropySource = std::function<std::string(std::size_t bytes, EntropyUse use)>;
void SetEntropySource(EntropySource source);

}  // namespace engine
