#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

class RectTransform;

/// Renderer: clip the drawing of content()'s subtree to this object's rectangle (the viewport).
///
/// A scrolling viewport. Its own RectTransform is the viewport; content is a direct child
/// RectTransform (unit scale) that is moved inside it. The content is kept covering the
/// viewport: a content smaller than the viewport sits at its top left.
class ScrollView : public Component {
 public:
  RectTransform* content() const { return content_; }
  void SetContent(RectTransform* content);
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool h) { horizontal_ = h; }
  /// Canvas units scrolled per unit of wheel delta.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

  /// 1 shows the top of the content, 0 its bottom (1 when it does not overflow).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  /// 0 shows the left of the content, 1 its right (0 when it does not overflow).
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float h);

  /// Moves the content by delta canvas units on the enabled axes, then keeps it in range.
  /// A drag of the pointer by d moves the content by d.
  void ScrollBy(Vector2 delta);
  /// Wheel steps (positive = away from the user, towards the top of the content).
  void Wheel(float delta);

 private:
  struct Extents {
    float viewMin, viewMax, contentMin, contentMax;
  };
  Extents AxisExtents(int axis) const;
  void MoveContent(int axis, float by);
  void Clamp();

  RectTransform* content_ = nullptr;
  bool vertical_ = true;
  bool horizontal_ = false;
  float scrollSensitivity_ = 40.0f;
};

}  // namespace engine
