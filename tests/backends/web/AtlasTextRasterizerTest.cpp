#include "backends/web/AtlasTextRasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/web/FontAtlas.h"

namespace {

using gles::TextRasterizer;
using web::AtlasTextRasterizer;
using web::FontAtlas;

// A font of square letters: 'A' a 10 x 10 block, 'B' a 4 x 10 bar, U+FFFD a 6 x 6 block, and
// a space; em 20 px, baked with a 2 px distance reach.
FontAtlas SquareFont() {
  FontAtlas atlas;
  atlas.emPixels = 20.0f;
  atlas.ascent = 16.0f;
  atlas.descent = -4.0f;
  atlas.lineGap = 2.0f;
  atlas.onEdge = 128;
  atlas.distanceScale = 64.0f;
  auto add = [&](std::uint32_t c, int w, int h, float advance) {
    FontAtlas::Glyph g{.codepoint = c, .width = static_cast<std::uint16_t>(w + 4),
                       .height = static_cast<std::uint16_t>(h + 4), .left = -2,
                       .top = static_cast<std::int16_t>(-h - 2), .advance = advance,
                       .offset = static_cast<std::uint32_t>(atlas.pixels.size())};
    // Distances of a filled rectangle, 2 px of reach around it.
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        const int inside = std::min(std::min(x - 2, w + 1 - x), std::min(y - 2, h + 1 - y));
        const int value = 128 + 64 * inside + 32;
        atlas.pixels.push_back(static_cast<std::uint8_t>(std::clamp(value, 0, 255)));
      }
    }
    atlas.glyphs.push_back(g);
  };
  add(' ', 0, 0, 5.0f);
  add('A', 10, 10, 12.0f);
  add('B', 4, 10, 6.0f);
  add(0xFFFD, 6, 6, 8.0f);
  atlas.glyphs[0].width = atlas.glyphs[0].height = 0;
  return atlas;
}

int Alpha(const gles::RgbaPixels& p, int x, int y) {
  return p.bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4 + 3];
}

// Columns with any letter in them, from the left.
std::vector<bool> InkedColumns(const gles::RgbaPixels& p, int y0, int y1) {
  std::vector<bool> columns(static_cast<std::size_t>(p.width));
  for (int x = 0; x < p.width; ++x) {
    for (int y = y0; y < y1; ++y) columns[static_cast<std::size_t>(x)] = columns[static_cast<std::size_t>(x)] || Alpha(p, x, y) > 128;
  }
  return columns;
}

TEST(FontAtlas, SurvivesItsFileAndRefusesDamagedOnes) {
  const FontAtlas atlas = SquareFont();
  const std::vector<std::uint8_t> bytes = atlas.Serialize();
  std::string error;
  const auto read = FontAtlas::Parse(bytes, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->pixels, atlas.pixels);
  ASSERT_EQ(read->glyphs.size(), atlas.glyphs.size());
  EXPECT_EQ(read->Find('B')->advance, 6.0f);
  EXPECT_EQ(read->Find('B')->top, -12);
  EXPECT_EQ(read->Find('C'), nullptr);

  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
  std::vector<std::uint8_t> short_list(bytes.begin(), bytes.begin() + 40);
  std::vector<std::uint8_t> foreign = bytes;
  foreign[0] = 'X';
  for (const auto& damaged : {cut, short_list, foreign}) {
    EXPECT_FALSE(FontAtlas::Parse(damaged, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(AtlasTextRasterizer, LettersAreScaledToTheAskedSizeAndInkOnlyWhereTheyStand) {
  AtlasTextRasterizer text(SquareFont(), SquareFont());
  // 40 px is twice the baked em: "AB" is (12 + 6) * 2 wide, the line (16 + 4) * 2 high.
  const gles::RgbaPixels p = text.Rasterize("AB", 40, false, 0, TextRasterizer::Align::Left);
  ASSERT_EQ(p.width, 36);
  ASSERT_EQ(p.height, 40);
  // 'A' stands from 0 to 20 across and from the baseline (32) up 20; 'B' from 24 to 32.
  EXPECT_GT(Alpha(p, 10, 22), 250);
  EXPECT_GT(Alpha(p, 28, 22), 250);
  EXPECT_LT(Alpha(p, 22, 22), 5) << "ink between the letters";
  EXPECT_LT(Alpha(p, 10, 36), 5) << "ink below the baseline";
  EXPECT_LT(Alpha(p, 10, 8), 5) << "ink above the letters";
  EXPECT_EQ(p.bytes[0], 255) << "text is white, for the drawing to tint";
}

TEST(AtlasTextRasterizer, WrappingBreaksBetweenWordsAndAlignsEachLine) {
  AtlasTextRasterizer text(SquareFont(), SquareFont());
  // At the baked size "AA B" is 12 + 12 + 5 + 6 = 35 wide; a 30 px wrap puts "B" on a line of
  // its own, centred under "AA".
  const gles::RgbaPixels one = text.Rasterize("AA B", 20, false, 0, TextRasterizer::Align::Center);
  EXPECT_EQ(one.width, 35);
  const gles::RgbaPixels two = text.Rasterize("AA B", 20, false, 30, TextRasterizer::Align::Center);
  ASSERT_EQ(two.width, 24);
  ASSERT_EQ(two.height, 20 + 22);
  const std::vector<bool> second = InkedColumns(two, 22, 42);
  int first = -1, last = -1;
  for (int x = 0; x < two.width; ++x) {
    if (!second[static_cast<std::size_t>(x)]) continue;
    if (first < 0) first = x;
    last = x;
  }
  // "B" advances 6 with its bar in the first 4: centred, the pen is at (24 - 6) / 2.
  EXPECT_EQ(first, 9);
  EXPECT_EQ(last, 12);
  // A line break breaks even without a wrap width; right alignment ends "B"'s advance at the
  // right edge.
  const gles::RgbaPixels broken = text.Rasterize("AA\nB", 20, false, 0, TextRasterizer::Align::Right);
  EXPECT_EQ(broken.height, 42);
  const std::vector<bool> lower = InkedColumns(broken, 22, 42);
  EXPECT_TRUE(lower[18] && lower[21]);
  EXPECT_FALSE(lower[17] || lower[22] || lower[2]);
}

TEST(AtlasTextRasterizer, LettersTheFontLacksAndBadBytesDrawTheReplacementMark) {
  struct Case {
    std::string utf8;
    std::vector<std::uint32_t> codepoints;
  };
  const Case cases[] = {
      {"AB", {'A', 'B'}},
      {"\xC3\xBC", {0xFC}},
      {"\xE2\x80\x93", {0x2013}},
      {"\xF0\x9F\x9A\x82", {0x1F682}},
      {"\xFF" "A", {0xFFFD, 'A'}},
      {"\xC3", {0xFFFD}},
      {"\xC0\x80", {0xFFFD, 0xFFFD}},
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
  };
  for (const Case& c : cases) EXPECT_EQ(AtlasTextRasterizer::Codepoints(c.utf8), c.codepoints) << c.utf8;

  AtlasTextRasterizer text(SquareFont(), SquareFont());
  EXPECT_EQ(text.Rasterize("\xE6\x9D\xB1", 20, false, 0, TextRasterizer::Align::Left).width, 8);
  EXPECT_TRUE(text.Rasterize("", 20, false, 0, TextRasterizer::Align::Left).empty());
  EXPECT_TRUE(text.Rasterize("A", 0, false, 0, TextRasterizer::Align::Left).empty());
}

}  // namespace
