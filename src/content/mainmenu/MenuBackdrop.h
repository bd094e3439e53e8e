#pragma once

namespace engine {
class GameObject;
}

namespace content::mainmenu {

/// The 3D view behind the main menu: a platform with the chosen train waiting at it, a second
/// train rolling past on the other track again and again, the road with its cars, trees and
/// houses, the camera and the sun. Returns the camera.
engine::GameObject* BuildMenuBackdrop();

}  // namespace content::mainmenu
