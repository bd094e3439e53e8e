/*
 * Computes SHA-256 digests as hex text and compares digests in constant time, using OpenSSL.
 */
#include "Sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace tambrel_server {

std::string Sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xAB becomes "ab".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xfu];
  }
  return out;
}

bool SameDigest(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same length from both, so sizes must match first.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace tambrel_server
