#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The store page over the main menu: free gold for a video, the gold page and the way back to
/// the menu. Reachable through _instance while its scene is loaded.
class StorePage : public engine::Component {
 public:
  /// Set when the page is made, shown or not.
  static inline StorePage* _instance = nullptr;

  engine::Text* totalGoldText = nullptr;
  /// The page's buttons, in the order they grow in.
  std::vector<engine::GameObject*> allBtns;
  /// The gold page.
  engine::GameObject* shopPage = nullptr;
  /// The page the close button returns to.
  engine::GameObject* menuPage = nullptr;

  /// Asks for a gold video; the router pays its gold when it is watched to its end.
  void Store_FreeGold_Click();
  void Store_TotalGold_Click();
  void StorePage_Close_Click();
  void StorePageAllButtnsOff();
  void StorePageAllButtnsOn();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};
