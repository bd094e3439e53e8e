#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::friends {

/// The friends page of the main menu, hidden, built under canvas (the menu's 1280 x 720
/// canvas), and the button that opens it, "Menu_Friends_Click", on menuPage: log in, invite,
/// select friends, ask them for help, and one row per friend with give and accept buttons.
/// Buttons are named after their handlers. Returns the page.
engine::GameObject* BuildFriendsPage(engine::Transform* canvas, engine::Transform* menuPage);

}  // namespace content::friends
