#pragma once

#include <map>
#include <string>
#include <tuple>

#include "backends/gles/GlTexture.h"
#include "backends/gles/TextRasterizer.h"

namespace gles {

/// Strings drawn by the platform's rasterizer, one texture per distinct string, size, weight,
/// wrap width and alignment. White on transparent: the drawing tints it. Entries not used for
/// a while are dropped.
class TextCache {
 public:
  explicit TextCache(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of the string, or an empty one (for an empty string or a missing font); valid
  /// to the end of the frame. Sizes above a limit are drawn at the limit.
  const GlTexture& Get(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, TextRasterizer::Align align);
  /// Ends a frame: drops strings unused for the last few hundred frames.
  void EndFrame();

 private:
  using Key = std::tuple<std::string, int, bool, int, int>;
  struct Entry {
    GlTexture texture;
    long lastUsed = 0;
  };

  TextRasterizer& rasterizer_;
  std::map<Key, Entry> strings_;
  long frame_ = 0;
  GlTexture empty_;
};

}  // namespace gles
