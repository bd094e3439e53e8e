#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace web {

/// One font's glyphs as signed-distance pictures, made at build time from the font file by
/// tambrel-font-atlas and read by the page, which has no font rasteriser of its own. Distances
/// are stored as bytes: onEdge on the outline, rising by distanceScale per pixel inwards.
/// Lengths are pixels at the baked size, whose em is emPixels.
struct FontAtlas {
  struct Glyph {
    std::uint32_t codepoint = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    /// Offset of the picture's top left corner from the pen on the baseline (y down).
    std::int16_t left = 0;
    std::int16_t top = 0;
    float advance = 0.0f;
    /// Where the picture's rows start in pixels (width * height bytes).
    std::uint32_t offset = 0;
  };

  float emPixels = 0.0f;
  float ascent = 0.0f;
  /// Below the baseline, negative.
  float descent = 0.0f;
  float lineGap = 0.0f;
  std::uint8_t onEdge = 128;
  float distanceScale = 0.0f;
  /// Sorted by codepoint.
  std::vector<Glyph> glyphs;
  std::vector<std::uint8_t> pixels;

  /// The glyph of a codepoint, or null when the font lacks it.
  const Glyph* Find(std::uint32_t codepoint) const;
  float lineSkip() const { return ascent - descent + lineGap; }

  std::vector<std::uint8_t> Serialize() const;
  /// Nullopt and a reason when the bytes are not a whole atlas.
  static std::optional<FontAtlas> Parse(std::span<const std::uint8_t> bytes, std::string* error);
};

}  // namespace web
