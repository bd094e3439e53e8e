/*
 * Turns anchors, pivot and size into a rectangle and a local position within the parent element.
 * Sizes are computed on demand up the parent chain, while placed_ remembers the parent and the
 * parent rectangle that the local position was made for. The anchor and pivot setters read the
 * anchored offset, change their fields, re-place the element and then lay out its children.
 * UpdateLayout carries a change down the tree, each parent before its children.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

#include <cmath>

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }

}  // namespace

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  if (const RectTransform* parent = parentRect()) {
    // In a parent 800 wide, anchors 0 to 1 with a sizeDelta of -20 give a width of 780.
    size = size + Mul(parent->rect().size(), anchorMax_ - anchorMin_);
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRectNow() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect{};
}

RectTransform::Placed RectTransform::PlacedNow() const { return Placed{transform().parent(), ParentRectNow()}; }

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  // At the root the parent rectangle is empty, so the reference is the origin.
  const Vector2 low = parentRect.min() + Mul(parentRect.size(), anchorMin_);
  const Vector2 high = parentRect.min() + Mul(parentRect.size(), anchorMax_);
  // A centred parent 800 wide spans -400 to 400; anchors 0.25 and 0.75 mark -200 and 200, and a
  // pivot of 1 puts the reference at 200.
  return low + Mul(high - low, pivot_);
}

Vector2 RectTransform::anchoredPosition() const {
  // Under the same parent the remembered rectangle is used, so a parent resize does not alter the
  // offset before Refit has moved the element.
  const bool placedHere = placed_ && placed_->parentTransform == transform().parent();
  return XY(transform().localPosition()) - AnchorReference(placedHere ? placed_->parentRect : ParentRectNow());
}

// For an element 10 units inside the right edge of a centred parent that grows from 800 to 1000
// wide, the reference moves from 400 to 500 and local x from 390 to 490.
void RectTransform::Refit() {
  if (!placed_ || placed_->parentTransform != transform().parent()) {
    // New, or moved under another object: the Transform's placement stands.
    placed_ = PlacedNow();
  } else if (!(placed_->parentRect == ParentRectNow())) {
    // Also covers a parent whose RectTransform came later (a template whose canvas wakes
    // after its elements were placed): the offset was meant from the anchors.
    ApplyAnchored(anchoredPosition());
  }
}

void RectTransform::ApplyAnchored(Vector2 anchored) {
  // Overwrites the remembered parent rectangle, so callers must work out the offset before this
  // runs.
  placed_ = PlacedNow();
  const Vector2 at = AnchorReference(placed_->parentRect) + anchored;
  // Only x and y come from the layout; z keeps its value.
  Vector3 local = transform().localPosition();
  local.x = at.x;
  local.y = at.y;
  transform().SetLocalPosition(local);
}

void RectTransform::SetAnchorMin(Vector2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Taken before the anchors change; read afterwards, it would be measured from the new reference
  // and the element would not move.
  const Vector2 anchored = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyAnchored(anchored);
  LayoutChildren();
}

void RectTransform::SetPivot(Vector2 p) {
  const Vector2 anchored = anchoredPosition();
  pivot_ = p;
  ApplyAnchored(anchored);
  LayoutChildren();
}

void RectTransform::SetSizeDelta(Vector2 s) {
  // The size plays no part in the anchor reference, so the position needs updating only if the
  // parent changed.
  Refit();
  sizeDelta_ = s;
  LayoutChildren();
}

void RectTransform::SetAnchoredPosition(Vector2 p) { ApplyAnchored(p); }

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
  const RectTransform* parent = parentRect();
  const Vector2 anchorSpan = parent ? Mul(parent->rect().size(), anchorMax_ - anchorMin_) : Vector2{};
  // Inverse of rect(): in a parent 800 wide with anchors 0 to 1, asking for 780 stores -20.
  SetSizeDelta(size - anchorSpan);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const {
  const Vector3 scale = transform().lossyScale();
  // A scale near zero has no usable inverse, so the point cannot be mapped back to local units.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  const Vector3 local = transform().InverseTransformPoint({pixels.x, pixels.y, transform().position().z});
  return rect().Contains({local.x, local.y});
}

void RectTransform::UpdateLayout() {
  Refit();
  LayoutChildren();
}

void RectTransform::LayoutChildren() {
  for (Transform* child : transform().children()) {
    // The walk stops at a child without a RectTransform; elements below it are not reached from
    // here.
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->UpdateLayout();
  }
}

}  // namespace engine
