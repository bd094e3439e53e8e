/*
 * Derives the stored digest from salt and key, joined without a separator, and draws new salts.
 */
#include "KeyDigest.h"

#include "Sha256.h"
#include "platform/device/EntropyHex.h"

namespace tambrel_server {

std::string SocialKeyDigest(const std::string& salt, const std::string& key) { return Sha256Hex(salt + key); }

std::string NewSocialSalt() { return engine::EntropyHex(16); }

}  // namespace tambrel_server
