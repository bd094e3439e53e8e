#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

#include <array>
#include <optional>

namespace engine {

/// Renderer: read GetWorldCorners() (screen pixels, origin bottom left; they already include
/// every tween of position, scale and z rotation) and draw the object's Image/Text into them.
///
/// The anchored rectangle of a user-interface element, placed in its parent's rectangle.
///
/// How it meets the object's Transform:
/// - The Transform is the truth for placement. Transform::localPosition is the element's pivot
///   relative to its parent's pivot, in canvas units; localScale and localRotation scale and
///   turn the element about its pivot. Tweens of local position, world position and scale
///   therefore move and scale UI elements directly.
/// - anchoredPosition is derived: localPosition minus the anchor reference point (the pivot's
///   place inside the anchor rectangle). Setting it writes localPosition at once.
/// - The layout writes localPosition only when the parent's rectangle changes (window resize,
///   parent size or anchors changed): the element keeps its anchoredPosition, so a moved
///   element stays moved relative to its anchors.
/// - World space of a UI tree is screen pixels with the origin at the bottom left: the root
///   canvas sits at the screen centre with localScale = its scale factor. One canvas unit is
///   scaleFactor pixels. A tween "to another element's world position" lands on that element's
///   pivot; a point given in screen pixels (the screen centre) is a world position as is.
/// - The element's rectangle is computed from sizes alone (never from tweens): rect() is in the
///   element's own units relative to its pivot.
class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  /// The pivot's offset from the anchor reference point, in canvas units.
  Vector2 anchoredPosition() const;

  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  /// Keeps anchoredPosition (moves the element so its pivot stays at the same offset).
  void SetPivot(Vector2 p);
  void SetSizeDelta(Vector2 s);
  void SetAnchoredPosition(Vector2 p);
  /// Width and height: the anchor rectangle's size plus sizeDelta.
  void SetSizeWithCurrentAnchors(Vector2 size);

  /// This element's rectangle in its own local units, relative to its pivot.
  Rect rect() const;
  /// Four corners in world space (screen pixels): bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Whether a point in screen pixels lies inside; false when the element is scaled to zero.
  bool ContainsScreenPoint(Vector2 pixels) const;

  /// The parent element's RectTransform, or null at the root of a UI tree.
  RectTransform* parentRect() const;

  /// Re-places this element when its parent's rectangle changed since it was last placed,
  /// then its children; the canvas runs it over its tree every frame.
  void UpdateLayout();

 private:
  // What the current localPosition is relative to.
  struct Placed {
    const Transform* parentTransform = nullptr;
    Rect parentRect;  ///< empty when the parent had no RectTransform
  };
  Placed PlacedNow() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  Rect ParentRectNow() const;
  /// Re-places the element if its parent's rectangle changed since it was placed.
  void Refit();
  void ApplyAnchored(Vector2 anchored);
  void LayoutChildren();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  std::optional<Placed> placed_;
};

}  // namespace engine
