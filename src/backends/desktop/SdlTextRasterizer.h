#pragma once

#include <map>
#include <string>
#include <utility>

#include "backends/gles/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

/// Strings drawn with SDL_ttf in the system's sans-serif font (DejaVu Sans, regular and bold).
/// Fonts open on first use, once per size and weight.
class SdlTextRasterizer : public gles::TextRasterizer {
 public:
  SdlTextRasterizer();
  ~SdlTextRasterizer() override;
  SdlTextRasterizer(const SdlTextRasterizer&) = delete;
  SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

  gles::RgbaPixels Rasterize(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, Align align) override;

  /// The regular and bold font files used.
  static const char* FontPath(bool bold);

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  /// The text with line breaks put between words so that each line is at most wrapWidth
  /// pixels wide; a word wider than that gets a line of its own.
  static std::string BreakBetweenWords(TTF_Font* font, const std::string& utf8, int wrapWidth);

  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool ready_ = false;
  bool warned_ = false;
};

}  // namespace desktop
