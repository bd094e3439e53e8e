#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The gold page ("packs"), shared by the main menu, its store page and the train garage: its
/// back button brings back the buttons of whichever of them is loaded. Reachable through
/// _instance once it has been shown.
class ShopPage : public engine::Component {
 public:
  /// Set before the page's first frame.
  static inline ShopPage* _instance = nullptr;

  /// The pack that a watched video pays for.
  static constexpr int kFreeGoldPack = 0;

  engine::Text* totalGoldText = nullptr;
  /// The page's buttons, in the order they grow in.
  std::vector<engine::GameObject*> allBtns;

  /// Buys pack num; pack 0 is free gold for a watched video (paid by the reward router).
  void ShopPage_Buy_Click(int num);
  /// Closes the page and gives the store, menu or garage buttons back, with fresh gold labels.
  void ShopPage_Back_Click();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};
