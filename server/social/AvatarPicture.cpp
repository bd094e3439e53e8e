/*
 * Draws a picture pixel by pixel and packs it as a PNG without a compression library. The user id
 * is hashed into a background colour, raw rows are built, Stored wraps them as a zlib stream, and
 * Chunk frames each part with its length and checksum. There is no state beyond a constant table,
 * so the same id and side give the same bytes.
 */
#include "AvatarPicture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tambrel_server {
namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  // The table is built once, on first use; C++ makes that initialisation thread-safe.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = from; i < bytes.size(); ++i) crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xffu] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

// Most significant byte first, the order PNG and the zlib checksum both require.
void Big32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xffu);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Big32(png, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so the start is marked after the
  // length is written.
  const std::size_t start = png.size();
  png += type;
  png += data;
  Big32(png, Crc32(png, start));
}

// A zlib stream of stored (uncompressed) blocks: small pictures need no real compression.
std::string Stored(const std::string& raw) {
  std::string out("\x78\x01", 2);
  std::size_t at = 0;
  // Runs at least once, so even empty input gets the final block a deflate stream needs.
  do {
    // A stored block gives its length in 16 bits, hence at most 65535 bytes each.
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xffu);
    out += static_cast<char>((n >> 8) & 0xffu);
    // The length is repeated with its bits inverted. For 300 bytes, the length bytes are 2c 01 and
    // these are d3 fe.
    out += static_cast<char>(~n & 0xffu);
    out += static_cast<char>((~n >> 8) & 0xffu);
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const unsigned char c : raw) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  Big32(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string AvatarPicture(const std::string& userId, int side) {
  // FNV-1a hash, wrapping at 32 bits. Changing it would give existing users new colours.
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : userId) hash = (hash ^ c) * 16777619u;
  // Each channel lies between 80 and 207, darker than the figure. An empty id leaves the hash at
  // 0x811c9dc5, giving 149, 109, 108.
  const std::array<unsigned char, 3> back{static_cast<unsigned char>(80 + (hash & 0x7fu)),
                                          static_cast<unsigned char>(80 + ((hash >> 8) & 0x7fu)),
                                          static_cast<unsigned char>(80 + ((hash >> 16) & 0x7fu))};
  const std::array<unsigned char, 3> figure{240, 236, 228};
  const float s = static_cast<float>(side);
  std::string raw;
  raw.reserve(static_cast<std::size_t>(side) * (static_cast<std::size_t>(side) * 3 + 1));
  for (int y = 0; y < side; ++y) {
    // Every PNG row starts with a filter byte; zero means unfiltered.
    raw += '\0';
    for (int x = 0; x < side; ++x) {
      // Pixel centres are scaled to the picture, so the figure keeps its proportions at any side.
      const float fx = (static_cast<float>(x) + 0.5f) / s - 0.5f;
      const float fy = (static_cast<float>(y) + 0.5f) / s;
      const float headY = fy - 0.38f;
      const bool head = fx * fx + headY * headY < 0.19f * 0.19f;
      const float shoulderY = fy - 1.0f;
      // An ellipse centred on the bottom edge. Its top lies near 0.60 and the head ends at 0.57,
      // leaving a thin strip of background between them.
      const bool shoulders = fx * fx + shoulderY * shoulderY * 0.8f < 0.36f * 0.36f;
      const auto& colour = head || shoulders ? figure : back;
      raw.append(reinterpret_cast<const char*>(colour.data()), 3);
    }
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Big32(header, static_cast<std::uint32_t>(side));
  Big32(header, static_cast<std::uint32_t>(side));
  // The explicit length is needed because the literal contains zero bytes.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Stored(raw));
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace tambrel_server
