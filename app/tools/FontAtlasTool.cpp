// tambrel-font-atlas FONT.ttf OUT.atlas: bakes the font's letters (Latin, Greek, Cyrillic and the
// punctuation the game's texts use) as signed-distance pictures for the browser page, which
// draws text without a font rasteriser of its own.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "backends/web/FontAtlas.h"

namespace {

// Height baked, from the tallest letter's top to the lowest one's bottom, and the distance
// field's reach beyond the outline: enough for crisp letters from small print to headlines.
constexpr float kBakedPixels = 40.0f;
constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;

constexpr std::pair<std::uint32_t, std::uint32_t> kRanges[] = {
    {0x0020, 0x007E},  // ASCII
    {0x00A0, 0x017F},  // Latin-1 and Latin Extended-A
    {0x0370, 0x03FF},  // Greek
    {0x0400, 0x045F},  // Cyrillic
    {0x0490, 0x0491},  // Ukrainian ghe with upturn
    {0x2013, 0x2014},  // dashes
    {0x2018, 0x201E},  // quotation marks
    {0x2022, 0x2022},  // bullet
    {0x2026, 0x2026},  // ellipsis
    {0x20AC, 0x20AC},  // euro
    {0x2122, 0x2122},  // trade mark
    {0xFFFD, 0xFFFD},  // replacement character, drawn for letters the font lacks
};

std::vector<unsigned char> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

web::FontAtlas Bake(const stbtt_fontinfo& font) {
  web::FontAtlas atlas;
  const float scale = stbtt_ScaleForPixelHeight(&font, kBakedPixels);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  // Sizes are asked for by the em, as font sizes are.
  atlas.emPixels = scale / stbtt_ScaleForMappingEmToPixels(&font, 1.0f);
  atlas.ascent = static_cast<float>(ascent) * scale;
  atlas.descent = static_cast<float>(descent) * scale;
  atlas.lineGap = static_cast<float>(lineGap) * scale;
  atlas.onEdge = kOnEdge;
  atlas.distanceScale = static_cast<float>(kOnEdge) / static_cast<float>(kPadding);

  for (const auto& [first, last] : kRanges) {
    for (std::uint32_t c = first; c <= last; ++c) {
      if (stbtt_FindGlyphIndex(&font, static_cast<int>(c)) == 0) continue;
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&font, static_cast<int>(c), &advance, &bearing);
      web::FontAtlas::Glyph glyph{.codepoint = c, .advance = static_cast<float>(advance) * scale};
      int w = 0, h = 0, left = 0, top = 0;
      unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, static_cast<int>(c), kPadding, kOnEdge,
                                                 atlas.distanceScale, &w, &h, &left, &top);
      if (sdf) {
        glyph.width = static_cast<std::uint16_t>(w);
        glyph.height = static_cast<std::uint16_t>(h);
        glyph.left = static_cast<std::int16_t>(left);
        glyph.top = static_cast<std::int16_t>(top);
        glyph.offset = static_cast<std::uint32_t>(atlas.pixels.size());
        atlas.pixels.insert(atlas.pixels.end(), sdf, sdf + static_cast<std::ptrdiff_t>(w) * h);
        stbtt_FreeSDF(sdf, nullptr);
      }
      atlas.glyphs.push_back(glyph);
    }
  }
  return atlas;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tambrel-font-atlas FONT.ttf OUT.atlas\n");
    return 2;
  }
  const std::vector<unsigned char> file = ReadFile(argv[1]);
  stbtt_fontinfo font;
  if (file.empty() || !stbtt_InitFont(&font, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
    std::fprintf(stderr, "tambrel-font-atlas: %s is not a font\n", argv[1]);
    return 1;
  }
  const std::vector<std::uint8_t> bytes = Bake(font).Serialize();
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "tambrel-font-atlas: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
