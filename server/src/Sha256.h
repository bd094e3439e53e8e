#pragma once

#include <string>
#include <string_view>

namespace tambrel_server {

/// The SHA-256 digest of data as 64 lower-case hex digits; the stand-ins keep account keys
/// only in this form.
std::string Sha256Hex(std::string_view data);

/// Whether two digests are equal, compared without stopping at the first difference so that
/// the time taken tells nothing of the stored one.
bool SameDigest(std::string_view a, std::string_view b);

}  // namespace tambrel_server
