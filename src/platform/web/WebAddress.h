#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Whether text starts with prefix, letters compared without regard to case (address schemes).
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
/// Whether address is an http:// or https:// address, the only kinds the game fetches or opens.
bool IsWebAddress(std::string_view address);
/// text with every byte but the unreserved ones (letters, digits, "-._~") written as %XX, for
/// path pieces and query values.
std::string PercentEncoded(std::string_view text);

}  // namespace engine
