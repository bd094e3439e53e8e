#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <string>

namespace engine {

/// Renderer: read color(), sprite() (a picture file; empty means a solid colour), spriteVersion()
/// (changes whenever the sprite is set, so a file rewritten at the same path is read again),
/// cornerRadius() (canvas units), type(), and for Filled: fillMethod(), fillOrigin(),
/// fillClockwise(), fillAmount() (already clamped to 0..1). A Button on the same object tints
/// the colour (Button::tint()).
///
/// A picture or a solid rectangle filling its RectTransform.
class Image : public Component {
 public:
  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Radial360 = 1 };
  /// Horizontal: Left or Right is where the fill starts. Radial360: where the sweep starts.
  enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Path of a PNG or JPEG file (absolute, or relative to the assets folder); empty for none.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path);
  std::uint32_t spriteVersion() const { return spriteVersion_; }
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float r) { cornerRadius_ = r; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p) { preserveAspect_ = p; }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool c) { fillClockwise_ = c; }
  /// Share of the picture shown when Filled, kept within 0..1 (NaN counts as 0).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  /// A raycast target takes presses that land on it so that controls drawn under it do not
  /// get them (a modal page's backdrop). Off by default, so decorative pictures let taps
  /// through to the controls below and to the game.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }

 private:
  Color color_;
  std::string sprite_;
  std::uint32_t spriteVersion_ = 0;
  float cornerRadius_ = 0.0f;
  bool preserveAspect_ = false;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool raycastTarget_ = false;
};

}  // namespace engine
