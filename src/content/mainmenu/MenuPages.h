#pragma once

namespace engine {
class GameObject;
}

class GiftClaimHandler;
class MenuManager;
class MenuPageAnimation;
class ShopPage;
class StorePage;
class WelcomeBonusPageAnimation;

namespace content::mainmenu {

/// The main menu's user interface as its controllers hold it. Every pointer is set; objects
/// live as long as the menu scene. The pages are hidden until the menu manager's first frame.
struct MenuPages {
  /// Root canvas, 1280 x 720 reference resolution, carrying the menu manager.
  engine::GameObject* canvas = nullptr;
  MenuManager* menuManager = nullptr;

  /// allPages 0: the menu page with its ten buttons, each named after its handler.
  engine::GameObject* menuPage = nullptr;
  MenuPageAnimation* menuPageAnimation = nullptr;
  /// allPages 1.
  engine::GameObject* storePage = nullptr;
  StorePage* store = nullptr;
  /// allPages 2: the gold page.
  engine::GameObject* shopPage = nullptr;
  ShopPage* shop = nullptr;
  /// allPages 3.
  engine::GameObject* languagePage = nullptr;
  /// allPages 4.
  engine::GameObject* giftClaimPage = nullptr;
  GiftClaimHandler* giftClaim = nullptr;
  /// allPages 5; shown first until its bonus is claimed.
  engine::GameObject* welcomeBonusPage = nullptr;
  WelcomeBonusPageAnimation* welcomeBonus = nullptr;

  /// Loads the scene named by StaticClass::sceneNameToLoad when shown.
  engine::GameObject* loadingPage = nullptr;
  /// The menu music, on its own object (the menu manager's soundManager).
  engine::GameObject* soundManager = nullptr;
};

/// Builds the menu's canvas with its pages, music and loading page into the active scene and
/// wires the controllers. Nothing wakes until it returns.
MenuPages BuildMenuPages();

}  // namespace content::mainmenu
