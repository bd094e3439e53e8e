#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SliderMenuAdHandler;
class SliderView_Korvane;

namespace content::promotion {

/// The promoted games' side icon and slider page as their controllers hold them.
struct CrossPromotion {
  /// Full-screen holder carrying the side-icon handler; takes no presses itself.
  engine::GameObject* root = nullptr;
  SliderMenuAdHandler* handler = nullptr;
  /// The icon's holder in the bottom-left corner, hidden until an icon is chosen; its button
  /// is "OnIconClick".
  engine::GameObject* sideIcon = nullptr;
  /// The slider page, hidden; buttons "Arrow_Left", "Arrow_Right", "OnSliderAdClose" and one
  /// "DownloadNow" per item.
  engine::GameObject* sliderPage = nullptr;
  SliderView_Korvane* slider = nullptr;
};

/// Builds the side icon and the slider page over parent (a full-screen page of the
/// 1280 x 720 reference canvas) and wires their controllers. Call while the scene is under
/// construction.
CrossPromotion BuildCrossPromotion(engine::Transform* parent);

}  // namespace content::promotion
