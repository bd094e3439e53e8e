/*
 * Writes a font atlas to bytes, reads it back, and finds glyphs by codepoint. The bytes hold a
 * fixed header, one fixed-size record per glyph, then the pixels up to the end. Serialize and
 * Parse must go through the fields in the same order and widths, since nothing in the bytes marks
 * them. Parse also checks the glyphs' order and the extent of their pictures, which Find and the
 * drawing code depend on.
 */
#include "backends/web/FontAtlas.h"

#include <algorithm>
#include <cstring>

namespace web {
namespace {

constexpr char kMagic[4] = {'T', 'F', 'A', '1'};
constexpr std::size_t kGlyphBytes = 4 + 2 + 2 + 2 + 2 + 4 + 4;

// Little-endian fields, whatever the machine that bakes or reads.
class Writer {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
  }
  void Uint(std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void F32(float f) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    Uint(v, 4);
  }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  bool Has(std::size_t size) const { return in_.size() - at_ >= size; }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Part(4)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Part(2)); }
  float F32() {
    const std::uint32_t v = U32();
    float f = 0.0f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  std::span<const std::uint8_t> Rest() const { return in_.subspan(at_); }
  std::span<const std::uint8_t> Take(std::size_t size) {
    auto part = in_.subspan(at_, size);
    at_ += size;
    return part;
  }

 private:
  std::uint64_t Part(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
    at_ += static_cast<std::size_t>(bytes);
    return v;
  }
  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
};

// Magic, four floats, onEdge, distanceScale and the glyph count, 29 bytes in all. Parse compares
// the input with this once, because the Reader's own reads do not check for the end.
constexpr std::size_t kHeaderBytes = 4 + 4 * 4 + 1 + 4 + 4;

}  // namespace

const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t codepoint) const {
  const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                   [](const Glyph& g, std::uint32_t c) { return g.codepoint < c; });
  return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

// Glyphs are written in the order they stand, so they must already be sorted by codepoint or Parse
// will refuse the result.
std::vector<std::uint8_t> FontAtlas::Serialize() const {
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.F32(emPixels);
  w.F32(ascent);
  w.F32(descent);
  w.F32(lineGap);
  w.Bytes(&onEdge, 1);
  w.F32(distanceScale);
  w.Uint(static_cast<std::uint32_t>(glyphs.size()), 4);
  for (const Glyph& g : glyphs) {
    w.Uint(g.codepoint, 4);
    w.Uint(g.width, 2);
    w.Uint(g.height, 2);
    w.Uint(static_cast<std::uint16_t>(g.left), 2);
    w.Uint(static_cast<std::uint16_t>(g.top), 2);
    w.F32(g.advance);
    w.Uint(g.offset, 4);
  }
  w.Bytes(pixels.data(), pixels.size());
  return w.Take();
}

std::optional<FontAtlas> FontAtlas::Parse(std::span<const std::uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<FontAtlas> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return fail("not a font atlas");
  }
  Reader r(bytes.subspan(sizeof kMagic));
  FontAtlas atlas;
  atlas.emPixels = r.F32();
  atlas.ascent = r.F32();
  atlas.descent = r.F32();
  atlas.lineGap = r.F32();
  atlas.onEdge = r.Take(1)[0];
  atlas.distanceScale = r.F32();
  const std::uint32_t count = r.U32();
  if (!r.Has(static_cast<std::size_t>(count) * kGlyphBytes)) return fail("font atlas cut short in its glyph list");
  atlas.glyphs.resize(count);
  for (Glyph& g : atlas.glyphs) {
    g.codepoint = r.U32();
    g.width = r.U16();
    g.height = r.U16();
    // The cast brings the sign back: -3 was written as 0xFFFD and would otherwise read as 65533.
    g.left = static_cast<std::int16_t>(r.U16());
    g.top = static_cast<std::int16_t>(r.U16());
    g.advance = r.F32();
    g.offset = r.U32();
  }
  const auto rest = r.Rest();
  atlas.pixels.assign(rest.begin(), rest.end());
  for (std::size_t i = 0; i < atlas.glyphs.size(); ++i) {
    const Glyph& g = atlas.glyphs[i];
    // Equal codepoints are refused as well as falling ones; Find's binary search needs the sorted
    // order.
    if (i > 0 && atlas.glyphs[i - 1].codepoint >= g.codepoint) return fail("font atlas glyphs out of order");
    // Summed in 64 bits, because a large offset plus width * height can pass 32 bits and wrap to a
    // small number. Sample indexes the pixels without a check of its own.
    const std::uint64_t end = std::uint64_t{g.offset} + std::uint64_t{g.width} * g.height;
    if (end > atlas.pixels.size()) return fail("font atlas glyph beyond its pixels");
  }
  // Written as a negated comparison so that NaN is refused too; the text drawing divides by both
  // values.
  if (!(atlas.emPixels > 0.0f) || !(atlas.distanceScale > 0.0f)) return fail("font atlas without a size");
  return atlas;
}

}  // namespace web
