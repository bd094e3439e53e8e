#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace content::mainmenu {

/// Builds the gold page ("packs") under parent, a full-screen element of a 1280 x 720 canvas,
/// hidden, with its ShopPage on the returned page. Its back button (ShopPage_Back_Click)
/// gives the buttons of the menu, the store page or the garage back, whichever is loaded, so
/// every scene that sells gold places this same page.
engine::GameObject* BuildShopPage(engine::RectTransform& parent);

}  // namespace content::mainmenu
