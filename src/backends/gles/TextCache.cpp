/*
 * Keeps rasterized strings as textures, one per combination of text, size, weight, wrap width and
 * alignment, and drops those left unused for more than 300 frames.
 */
#include "backends/gles/TextCache.h"

#include <algorithm>

namespace gles {
namespace {

constexpr long kKeepFrames = 300;
constexpr int kMaxPixelSize = 400;

}  // namespace

const GlTexture& TextCache::Get(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                                TextRasterizer::Align align) {
  if (utf8.empty() || pixelSize <= 0) return empty_;
  // Clamped before the key is built, so sizes 400 and 900 share one entry.
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  Key key{utf8, pixelSize, bold, wrapWidth, static_cast<int>(align)};
  if (auto it = strings_.find(key); it != strings_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  Entry entry{GlTexture(rasterizer_.Rasterize(utf8, pixelSize, bold, wrapWidth, align)), frame_};
  auto [it, inserted] = strings_.emplace(std::move(key), std::move(entry));
  return it->second.texture;
}

void TextCache::EndFrame() {
  ++frame_;
  // An entry last used in frame 10 survives at 310 and goes at 311.
  std::erase_if(strings_, [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace gles
