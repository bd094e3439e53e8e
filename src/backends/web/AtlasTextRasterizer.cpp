/*
 * Draws UTF-8 text into an RGBA picture whose alpha holds the letters. Load reads both weights
 * through FontAtlas::Parse; Rasterize then picks one, decodes the text with Codepoints, has Layout
 * break it into lines of glyph pointers, sizes the picture from those lines and calls DrawGlyph
 * for each glyph. Layout measures in baked pixels and DrawGlyph writes output pixels, with scale
 * converting between them. The glyph pointers refer into the chosen atlas, which must stay
 * unchanged while the lines are in use.
 */
#include "backends/web/AtlasTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/serialization/AtomicFile.h"

namespace web {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::size_t kMaxAtlasBytes = std::size_t{16} << 20;

std::optional<FontAtlas> ReadAtlas(const std::filesystem::path& file) {
  std::string error;
  const auto bytes = engine::AtomicFile::Read(file, kMaxAtlasBytes, &error);
  std::optional<FontAtlas> atlas = bytes ? FontAtlas::Parse(*bytes, &error) : std::nullopt;
  if (!atlas) engine::Debug::LogError("Font atlas " + file.string() + " does not read: " + error);
  return atlas;
}

struct Word {
  std::vector<const FontAtlas::Glyph*> glyphs;
  float width = 0.0f;
};

// Distance at (x, y) in the glyph's picture, read between pixels; outside it is far outside.
float Sample(const FontAtlas& atlas, const FontAtlas::Glyph& g, float x, float y) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int px, int py) -> float {
    // Bytes outside read as 0, so the border fades outwards instead of picking up bytes of another
    // row or glyph.
    if (px < 0 || py < 0 || px >= g.width || py >= g.height) return 0.0f;
    return atlas.pixels[g.offset + static_cast<std::size_t>(py) * g.width + static_cast<std::size_t>(px)];
  };
  const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

}  // namespace

AtlasTextRasterizer::AtlasTextRasterizer(FontAtlas regular, FontAtlas bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {}

std::unique_ptr<AtlasTextRasterizer> AtlasTextRasterizer::Load(const std::filesystem::path& regular,
                                                               const std::filesystem::path& bold) {
  auto regularAtlas = ReadAtlas(regular);
  auto boldAtlas = ReadAtlas(bold);
  // Checked after both reads, so that two bad files are both logged.
  if (!regularAtlas || !boldAtlas) return nullptr;
  return std::make_unique<AtlasTextRasterizer>(std::move(*regularAtlas), std::move(*boldAtlas));
}

std::vector<std::uint32_t> AtlasTextRasterizer::Codepoints(const std::string& utf8) {
  std::vector<std::uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // The lead byte gives its low bits and each following byte six more: C3 A9 starts as 3, then 3
    // << 6 | 0x29 makes U+00E9.
    std::uint32_t c = length == 1 ? b : length == 2 ? b & 0x1Fu : length == 3 ? b & 0x0Fu : b & 0x07u;
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= n;
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char next = s[i + static_cast<std::size_t>(k)];
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not letters either.
    constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused. With length
    // 0, valid is already false.
    valid = valid && c >= kShortest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    out.push_back(valid ? c : kReplacement);
    // After a bad sequence only one byte is skipped, so a good character right behind a broken
    // lead byte is still read.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

const FontAtlas::Glyph* AtlasTextRasterizer::GlyphOf(const FontAtlas& atlas, std::uint32_t codepoint) const {
  if (codepoint == '\t') codepoint = ' ';
  if (const FontAtlas::Glyph* glyph = atlas.Find(codepoint)) return glyph;
  // Null when the font lacks the replacement too; Layout then drops the character without leaving
  // a gap.
  return atlas.Find(kReplacement);
}

std::vector<AtlasTextRasterizer::Line> AtlasTextRasterizer::Layout(const FontAtlas& atlas,
                                                                   const std::vector<std::uint32_t>& text,
                                                                   float wrapWidth) const {
  const FontAtlas::Glyph* space = GlyphOf(atlas, ' ');
  const float spaceWidth = space ? space->advance : 0.0f;
  // Starts with one line and never shrinks, which lines.back() here and lines.size() - 1 in
  // Rasterize rely on.
  std::vector<Line> lines(1);
  Word word;
  bool lineHasWord = false;
  // Words go on the line while they fit; a word wider than the wrap width gets a line of its own.
  auto placeWord = [&] {
    Line& line = lines.back();
    const float gap = lineHasWord ? spaceWidth : 0.0f;
    // With a wrap width of 100, a line of 70, a space of 5 and a word of 30 make 105, so the word
    // starts a new line and the space is dropped.
    if (lineHasWord && wrapWidth > 0.0f && line.width + gap + word.width > wrapWidth) {
      lines.push_back({});
    } else if (lineHasWord && space) {
      line.glyphs.push_back(space);
      line.width += spaceWidth;
    }
    // Fetched anew, because push_back may have moved the lines and left the earlier reference
    // dangling.
    Line& target = lines.back();
    target.glyphs.insert(target.glyphs.end(), word.glyphs.begin(), word.glyphs.end());
    target.width += word.width;
    lineHasWord = true;
    word = {};
  };
  for (const std::uint32_t c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      placeWord();
      lines.push_back({});
      lineHasWord = false;
    } else if (c == ' ') {
      // Runs even when the word is empty: that is how each of several spaces in a row keeps its
      // width.
      placeWord();
    } else if (const FontAtlas::Glyph* glyph = GlyphOf(atlas, c)) {
      // A tab arrives here as the space glyph and joins the word, so it offers no place to wrap.
      word.glyphs.push_back(glyph);
      word.width += glyph->advance;
    }
  }
  placeWord();
  return lines;
}

void AtlasTextRasterizer::DrawGlyph(const FontAtlas& atlas, const FontAtlas::Glyph& glyph, float scale, float penX,
                                    float baseline, gles::RgbaPixels& out) {
  if (glyph.width == 0 || glyph.height == 0) return;
  const float left = penX + static_cast<float>(glyph.left) * scale;
  const float top = baseline + static_cast<float>(glyph.top) * scale;
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(out.width, static_cast<int>(std::ceil(left + static_cast<float>(glyph.width) * scale)));
  const int y1 = std::min(out.height, static_cast<int>(std::ceil(top + static_cast<float>(glyph.height) * scale)));
  // A baked pixel of distance is scale pixels here; coverage ramps over one output pixel.
  const float perUnit = scale / atlas.distanceScale;
  for (int y = y0; y < y1; ++y) {
    // Takes the output pixel's centre back to baked pixels; the last half is subtracted because
    // Sample has pixel centres on whole numbers. At scale 0.5 with top 0, row 0 reads at 0.5,
    // midway between the first two baked rows.
    const float sy = (static_cast<float>(y) + 0.5f - top) / scale - 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float sx = (static_cast<float>(x) + 0.5f - left) / scale - 0.5f;
      const float distance = (Sample(atlas, glyph, sx, sy) - static_cast<float>(atlas.onEdge)) * perUnit;
      // The outline itself gets coverage 0.5; half an output pixel further in reaches 1, and half
      // a pixel further out reaches 0.
      const float coverage = std::clamp(distance + 0.5f, 0.0f, 1.0f);
      std::uint8_t& alpha = out.bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                                       static_cast<std::size_t>(x)) * 4 + 3];
      // The larger value stays, so a glyph's empty surroundings do not erase a neighbour it
      // overlaps.
      alpha = std::max(alpha, static_cast<std::uint8_t>(std::lround(coverage * 255.0f)));
    }
  }
}

gles::RgbaPixels AtlasTextRasterizer::Rasterize(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                                                Align align) {
  const FontAtlas& atlas = bold ? bold_ : regular_;
  if (utf8.empty() || pixelSize <= 0 || atlas.glyphs.empty()) return {};
  const float scale = static_cast<float>(pixelSize) / atlas.emPixels;
  const std::vector<Line> lines =
      Layout(atlas, Codepoints(utf8), wrapWidth > 0 ? static_cast<float>(wrapWidth) / scale : 0.0f);
  float widest = 0.0f;
  for (const Line& line : lines) widest = std::max(widest, line.width);

  gles::RgbaPixels out;
  out.width = static_cast<int>(std::ceil(widest * scale));
  out.height = static_cast<int>(std::ceil(((atlas.ascent - atlas.descent) + static_cast<float>(lines.size() - 1) *
                                                                                atlas.lineSkip()) * scale));
  if (out.empty()) return {};
  // White everywhere; the letters are in the alpha, for the drawing to tint.
  out.bytes.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 255);
  for (std::size_t i = 3; i < out.bytes.size(); i += 4) out.bytes[i] = 0;
  const float share = align == Align::Left ? 0.0f : align == Align::Center ? 0.5f : 1.0f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    float pen = std::round((static_cast<float>(out.width) - line.width * scale) * share);
    const float baseline = std::round((atlas.ascent + static_cast<float>(i) * atlas.lineSkip()) * scale);
    for (const FontAtlas::Glyph* glyph : line.glyphs) {
      DrawGlyph(atlas, *glyph, scale, pen, baseline, out);
      pen += glyph->advance * scale;
    }
  }
  return out;
}

}  // namespace web
