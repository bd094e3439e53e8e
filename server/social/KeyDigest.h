#pragma once

#include <string>

namespace tambrel_server {

/// SHA-256 of salt followed by key, as 64 lower-case hex digits: the only form in which the
/// social stand-in keeps an account key.
std::string SocialKeyDigest(const std::string& salt, const std::string& key);

/// A fresh random salt, 32 hex digits.
std::string NewSocialSalt();

}  // namespace tambrel_server
