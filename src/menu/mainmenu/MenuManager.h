#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

/// The scene controller of the main menu: sends a player who has not finished the tutorial
/// straight to the run, keeps the menu music to the stored sound choice and opens the first
/// page. Reachable through Instance while the menu scene is loaded.
class MenuManager : public engine::Component {
 public:
  /// The menu of the loaded scene; null when none is loaded or the menu redirected to the run.
  static inline MenuManager* Instance = nullptr;

  /// The scene's pages: 0 the menu page, 4 the gift claim page; all hidden before the first
  /// frame, then page 0 (or the welcome bonus first) is shown.
  std::vector<engine::GameObject*> allPages;
  /// Showing it loads the scene named by StaticClass::sceneNameToLoad.
  engine::GameObject* loadingPage = nullptr;
  /// The menu's music; active only while sound is on.
  engine::GameObject* soundManager = nullptr;
  /// Shown instead of page 0 until its bonus has been claimed; may be null.
  engine::GameObject* welcomeBonusPage = nullptr;

  /// Shows page number index over the pages already shown (nothing for a number out of range).
  void ShowPage(int index);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
