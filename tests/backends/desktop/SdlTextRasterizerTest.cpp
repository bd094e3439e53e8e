#include "backends/desktop/SdlTextRasterizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Align = gles::TextRasterizer::Align;

// A word longer than the line stays whole, on a line of its own, so that the renderer shrinks
// the text instead of showing a word cut in two ("Бесплатно / е золото" on the free-gold button).
TEST(SdlTextRasterizer, WrapsBetweenWordsAndKeepsALongWordWhole) {
  desktop::SdlTextRasterizer rasterizer;
  const gles::RgbaPixels word = rasterizer.Rasterize("Бесплатное", 26, true, 0, Align::Center);
  ASSERT_FALSE(word.empty()) << "no system font";

  const int narrow = word.width - 20;
  const gles::RgbaPixels wrapped = rasterizer.Rasterize("Бесплатное золото", 26, true, narrow, Align::Center);
  EXPECT_GE(wrapped.width, word.width);
  EXPECT_GE(wrapped.height, 2 * word.height - 4);
  EXPECT_LT(wrapped.height, 3 * word.height);

  const gles::RgbaPixels roomy = rasterizer.Rasterize("Free Gold", 26, true, 1000, Align::Center);
  const gles::RgbaPixels single = rasterizer.Rasterize("Free Gold", 26, true, 0, Align::Center);
  EXPECT_EQ(roomy.height, single.height);
  EXPECT_EQ(roomy.width, single.width);
}

}  // namespace
