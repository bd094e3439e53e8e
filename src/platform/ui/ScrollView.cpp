/*
 * Scrolls by changing the content's local position while the viewport stays where it is.
 * AxisExtents reduces both rectangles to one axis, and each move goes through MoveContent.
 * SetContent and ScrollBy finish with Clamp, which pulls the content back into range on the
 * enabled axes; the normalized setters limit their input instead.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kX = 0;
constexpr int kY = 1;

float Axis(Vector2 v, int axis) { return axis == kX ? v.x : v.y; }

}  // namespace

void ScrollView::SetContent(RectTransform* content) {
  content_ = content;
  Clamp();
}

// Puts both rectangles in the viewport's local space by adding the content's local position to its
// own rect, which relies on it being an unscaled direct child. Callers must check content_ first.
ScrollView::Extents ScrollView::AxisExtents(int axis) const {
  const auto* view = GetComponent<RectTransform>();
  const Rect v = view ? view->rect() : Rect{};
  const Rect c = content_->rect();
  const Vector3 at = content_->transform().localPosition();
  const float offset = axis == kX ? at.x : at.y;
  return {Axis(v.min(), axis), Axis(v.max(), axis), Axis(c.min(), axis) + offset, Axis(c.max(), axis) + offset};
}

void ScrollView::MoveContent(int axis, float by) {
  Vector3 at = content_->transform().localPosition();
  (axis == kX ? at.x : at.y) += by;
  content_->transform().SetLocalPosition(at);
}

float ScrollView::verticalNormalizedPosition() const {
  if (!content_) return 1.0f;
  const Extents e = AxisExtents(kY);
  // The overflow is how far the content can travel. A view of 0..100 with content at -150..100 has
  // range 150 and gives (0 + 150) / 150 = 1, the top.
  const float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
  return range <= 0 ? 1.0f : std::clamp((e.viewMin - e.contentMin) / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
  if (!content_) return;
  const Extents e = AxisExtents(kY);
  const float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
  if (range <= 0) return;
  // Inverts the getter: v = 0 brings contentMin onto viewMin, v = 1 puts it a full range below.
  MoveContent(kY, (e.viewMin - std::clamp(v, 0.0f, 1.0f) * range) - e.contentMin);
}

float ScrollView::horizontalNormalizedPosition() const {
  if (!content_) return 0.0f;
  const Extents e = AxisExtents(kX);
  const float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
  return range <= 0 ? 0.0f : std::clamp((e.viewMin - e.contentMin) / range, 0.0f, 1.0f);
}

void ScrollView::SetHorizontalNormalizedPosition(float h) {
  if (!content_) return;
  const Extents e = AxisExtents(kX);
  const float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
  if (range <= 0) return;
  MoveContent(kX, (e.viewMin - std::clamp(h, 0.0f, 1.0f) * range) - e.contentMin);
}

void ScrollView::ScrollBy(Vector2 delta) {
  if (!content_) return;
  if (horizontal_) MoveContent(kX, delta.x);
  if (vertical_) MoveContent(kY, delta.y);
  Clamp();
}

void ScrollView::Wheel(float delta) {
  // Vertical wins when both axes are enabled.
  if (vertical_) {
    ScrollBy({0.0f, -delta * scrollSensitivity_});
  } else if (horizontal_) {
    ScrollBy({delta * scrollSensitivity_, 0.0f});
  }
}

void ScrollView::Clamp() {
  if (!content_) return;
  for (int axis : {kX, kY}) {
    if (!(axis == kX ? horizontal_ : vertical_)) continue;
    const Extents e = AxisExtents(axis);
    const float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
    float by = 0.0f;
    // With overflow, at most one edge can show a gap. Content at 30..230 in a view of 0..100 is
    // moved by -30.
    if (range <= 0) {
      // Short content rests at the top left.
      by = axis == kY ? e.viewMax - e.contentMax : e.viewMin - e.contentMin;
    } else if (e.contentMin > e.viewMin) {
      by = e.viewMin - e.contentMin;
    } else if (e.contentMax < e.viewMax) {
      by = e.viewMax - e.contentMax;
    }
    if (by != 0.0f) MoveContent(axis, by);
  }
}

}  // namespace engine
