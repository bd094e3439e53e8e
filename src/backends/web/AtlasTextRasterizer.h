#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/gles/TextRasterizer.h"
#include "backends/web/FontAtlas.h"

namespace web {

/// Text drawn from baked font atlases (regular and bold): lines broken at line breaks and, with
/// a wrap width, between words; each glyph's distance picture scaled to the size asked for.
class AtlasTextRasterizer : public gles::TextRasterizer {
 public:
  AtlasTextRasterizer(FontAtlas regular, FontAtlas bold);
  /// Reads both atlas files; null (after logging why) when one does not read.
  static std::unique_ptr<AtlasTextRasterizer> Load(const std::filesystem::path& regular,
                                                   const std::filesystem::path& bold);

  gles::RgbaPixels Rasterize(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, Align align) override;

  /// Decodes UTF-8; a byte that starts no valid sequence reads as U+FFFD.
  static std::vector<std::uint32_t> Codepoints(const std::string& utf8);

 private:
  struct Line {
    std::vector<const FontAtlas::Glyph*> glyphs;
    float width = 0.0f;
  };

  const FontAtlas::Glyph* GlyphOf(const FontAtlas& atlas, std::uint32_t codepoint) const;
  /// Lines in baked pixels; wrapWidth in baked pixels, 0 for none.
  std::vector<Line> Layout(const FontAtlas& atlas, const std::vector<std::uint32_t>& text, float wrapWidth) const;
  static void DrawGlyph(const FontAtlas& atlas, const FontAtlas::Glyph& glyph, float scale, float penX, float baseline,
                        gles::RgbaPixels& out);

  FontAtlas regular_;
  FontAtlas bold_;
};

}  // namespace web
