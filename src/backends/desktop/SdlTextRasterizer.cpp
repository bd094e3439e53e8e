/*
 * Renders strings to white RGBA pixels with SDL_ttf, placing its own line breaks when a wrap width
 * is given. Rasterize gets a font from the cache in Font, breaks the text with that font's
 * measurements and converts the rendered surface. Bad input, a missing font or a failed start
 * gives empty pixels.
 */
#include "backends/desktop/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>

#include "backends/desktop/SdlPixels.h"
#include "platform/core/Log.h"

namespace desktop {

SdlTextRasterizer::SdlTextRasterizer() {
  ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ready_) engine::Debug::LogError(std::string("Text drawing is off: ") + TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
  // Fonts must be closed before TTF_Quit; sizes that failed to open are stored as null.
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

const char* SdlTextRasterizer::FontPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* SdlTextRasterizer::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(FontPath(bold), pixelSize);
  if (!font && !warned_) {
    warned_ = true;
    engine::Debug::LogError(std::string("Font ") + FontPath(bold) + " does not open: " + TTF_GetError());
  }
  // A failure is stored too, so the file is not tried again for that size and weight. The log gets
  // one message for the whole object.
  fonts_[key] = font;
  return font;
}

gles::RgbaPixels SdlTextRasterizer::Rasterize(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                                              Align align) {
  if (!ready_ || utf8.empty() || pixelSize <= 0) return {};
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return {};
  // Alignment is a setting of the shared font, so it is set again for each string.
  TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  // Wrapped rendering with width 0 breaks only at line breaks: the breaks are ours, between
  // words, so that a word too long for the line stays whole and the renderer shrinks it.
  const std::string lines = wrapWidth > 0 ? BreakBetweenWords(font, utf8, wrapWidth) : utf8;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white, 0);
  gles::RgbaPixels pixels = ToRgbaPixels(surface);
  if (surface) SDL_FreeSurface(surface);
  return pixels;
}

// Fills lines greedily: with a width of 100, words 60, 30 and 50 wide and 5 for a space, the first
// two make 95 and the third starts a new line. Reading by words turns runs of spaces into one and
// drops those at either end of a line.
std::string SdlTextRasterizer::BreakBetweenWords(TTF_Font* font, const std::string& utf8, int wrapWidth) {
  const auto widthOf = [font](const std::string& line) {
    int w = 0, h = 0;
    // A line that cannot be measured counts as 0 wide, so it does not cause a break.
    return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? w : 0;
  };
  std::string out;
  std::istringstream paragraphs(utf8);
  std::string paragraph;
  bool firstParagraph = true;
  while (std::getline(paragraphs, paragraph)) {
    if (!firstParagraph) out += '\n';
    firstParagraph = false;
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      const std::string longer = line.empty() ? word : line + ' ' + word;
      // The first word of a line is accepted unmeasured, so an overlong one causes no empty line
      // before it.
      if (!line.empty() && widthOf(longer) > wrapWidth) {
        out += line + '\n';
        line = word;
      } else {
        line = longer;
      }
    }
    out += line;
  }
  return out;
}

}  // namespace desktop
