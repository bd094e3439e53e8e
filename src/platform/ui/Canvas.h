#pragma once

#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace engine {

class RectTransform;

/// Renderer: draw Canvas::DrawOrder() in the order listed (the first at the bottom); inside a canvas draw its active objects depth first in child order (a parent
/// before its children, earlier siblings first). Call UpdateLayout() on each before drawing.
///
/// The root of a user-interface tree drawn over the 3D view. A root canvas (one whose parent
/// carries no RectTransform) is sized and scaled from the screen: its rectangle covers the
/// whole screen in canvas units, its pivot sits at the screen centre in pixels and its
/// localScale is scaleFactor(). A canvas inside another UI tree only orders drawing.
/// Adds a RectTransform to its object if there is none.
class Canvas : public Component {
 public:
  enum class ScreenMatchMode {
    /// Blends the width and height ratios in log space by matchWidthOrHeight (0 width, 1 height).
    MatchWidthOrHeight = 0,
    /// The reference area always fits inside the screen (the smaller of the two ratios).
    Expand = 1,
  };

  Canvas();
  ~Canvas() override;

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }

  /// Pixels per canvas unit for the current screen size (1 for a nested canvas).
  float scaleFactor() const;
  bool isRootCanvas() const;
  /// Its RectTransform (added if missing).
  RectTransform& rectTransform();

  /// Sizes a root canvas from the screen and re-places every element whose parent changed.
  void UpdateLayout();

  /// Active, enabled root canvases of the current engine in drawing order: by sortOrder, then
  /// in the order they were made. A nested canvas is drawn as part of its parent's tree.
  static std::vector<Canvas*> DrawOrder();

 protected:
  void Awake() override;

 private:
  int sortOrder_ = 0;
  Vector2 referenceResolution_{1280.0f, 720.0f};
  // What the last layout was made for; the tree is laid out again only when it changes.
  std::optional<std::array<float, 5>> laidOutFor_;
  ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
  float match_ = 0.5f;
};

}  // namespace engine
