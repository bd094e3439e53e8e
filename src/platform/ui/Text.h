#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <string>
#include <utility>

namespace engine {

/// Renderer: read text() (UTF-8), fontSize() (canvas units), color(), alignment(), bold(),
/// and draw the string inside the RectTransform, wrapping at its width when wrap() is on.
///
/// A label.
class Text : public Component {
 public:
  enum class Alignment {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
  };

  const std::string& text() const { return text_; }
  void SetText(std::string utf8) { text_ = std::move(utf8); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  bool bold() const { return bold_; }
  void SetBold(bool b) { bold_ = b; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool w) { wrap_ = w; }

  /// The player's text size: every text is drawn this many times its fontSize (1 by default),
  /// though never larger than fits its rectangle (a renderer shrinks it back, at most to its
  /// own size).
  static float sizeScale() { return sizeScale_; }
  static void SetSizeScale(float scale) { sizeScale_ = scale; }

 private:
  std::string text_;
  float fontSize_ = 28.0f;
  Color color_{0.0f, 0.0f, 0.0f, 1.0f};
  Alignment alignment_ = Alignment::MiddleCenter;
  bool bold_ = false;
  bool wrap_ = true;
  static inline float sizeScale_ = 1.0f;
};

}  // namespace engine
