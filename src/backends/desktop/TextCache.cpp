/*
 * Renders strings to GL textures and keeps them while they are in use. Get stamps an entry with
 * the current frame number, and EndFrame advances that number and drops stale entries, so it
 * should be called once per frame.
 */
#include "backends/desktop/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace desktop {
namespace {

constexpr long kKeepFrames = 300;
constexpr int kMaxPixelSize = 400;

}  // namespace

TextCache::TextCache() {
  ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ready_) engine::Debug::LogError(std::string("Text drawing is off: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // Deletes the string textures, which needs the GL context to be current.
  strings_.clear();
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

const char* TextCache::FontPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(FontPath(bold), pixelSize);
  if (!font && !warned_) {
    warned_ = true;
    engine::Debug::LogError(std::string("Font ") + FontPath(bold) + " does not open: " + TTF_GetError());
  }
  // Null is stored for a font that did not open, which spares later calls another attempt.
  fonts_[key] = font;
  return font;
}

// The reference stays good while other strings are added, since map entries do not move, but
// EndFrame may drop the entry, so fetch it anew each frame.
const GlTexture& TextCache::Get(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, Align align) {
  if (!ready_ || utf8.empty() || pixelSize <= 0) return empty_;
  // Limits are applied before the key is built, so sizes 400 and 500 share one entry, as do wrap
  // widths 0 and -1.
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  Key key{utf8, pixelSize, bold, std::max(wrapWidth, 0), static_cast<int>(align)};
  if (auto it = strings_.find(key); it != strings_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return empty_;
  TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  // Wrapped rendering also honours line breaks; width 0 means "only at line breaks".
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
  // A string that fails to render is kept as an empty texture and not retried while it stays in
  // the cache.
  Entry entry{GlTexture(surface), frame_};
  if (surface) SDL_FreeSurface(surface);
  auto [it, inserted] = strings_.emplace(std::move(key), std::move(entry));
  return it->second.texture;
}

void TextCache::EndFrame() {
  ++frame_;
  // An entry last used in frame 100 survives frame 400 and goes when the counter reaches 401.
  std::erase_if(strings_, [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace desktop
