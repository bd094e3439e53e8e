#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
class ScrollView;
class Transform;
}  // namespace engine

class SliderView_Item_korvane;

/// The slider of the promoted games' large pictures: one item per downloaded game that is not
/// installed, one reference width each. A flick or a long drag chooses the previous or next
/// item (wrapping at both ends); the content then glides there; the page dots follow.
class SliderView_Korvane : public engine::Component {
 public:
  static inline SliderView_Korvane* Instance = nullptr;

  // Scene-supplied.
  /// Container of the items, inside ScrollView; its left edge is at x 0 of the viewport.
  engine::RectTransform* Content = nullptr;
  /// Makes one item under the given parent; the item carries a SliderView_Item_korvane.
  std::function<engine::GameObject*(engine::Transform* parent)> itemTemplate;
  /// The viewport; it lets the content follow the finger while a drag lasts.
  engine::ScrollView* ScrollView = nullptr;
  /// Width of one item, the layout's reference width in canvas units.
  float referenceWidth = 1280.0f;
  /// Looks of the dot of the item shown and of the others.
  engine::Color CheckedImage{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color UnCheckedImage{1.0f, 1.0f, 1.0f, 0.35f};
  /// Size of one page dot, in canvas units.
  float dotSize = 18.0f;

  bool isDragging = false;
  std::vector<SliderView_Item_korvane*> items;
  /// The item shown (or being glided to).
  int ShowingItem = 0;
  int PreviousItem = 0;
  /// Screen points of the current drag; delta.x is also the glide speed in units per frame.
  engine::Vector2 delta;
  engine::Vector2 lastPos;
  engine::Vector2 firstPos;

  /// "Left" shows the previous item, "Right" the next; both wrap around.
  void Arrow(const std::string& direction);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MakeItems();
  void MakeDot(int index);
  void Release(engine::Vector2 point);
  void Choose(int step);
  void Glide();
  void PaintDot(int index, bool checked);

  std::vector<engine::Image*> dots_;
};
