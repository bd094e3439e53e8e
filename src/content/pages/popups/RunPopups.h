#pragma once

#include <functional>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

/// Builders of the run scene's reward popups and of the menu page's achievement panel, laid
/// out for the 1280 x 720 reference canvas. Each builds under parent (a full-screen element of
/// the run scene's canvas), wires its buttons to its handler and returns the root, which
/// carries the handler with every scene field set. Popup roots come back hidden; the page
/// manager shows them. Buttons are named after their handlers so that a named press reaches
/// them. Safe to call inside or outside a scene builder's construction.
namespace content {

/// The level-up popup; LevelUpHandler on the root. Button: "ClaimClick".
engine::GameObject* BuildLevelUpPopup(engine::RectTransform& parent);

/// The keys popup with its nine lockers; KeysOpenHandlers on the root. Buttons: "LockerClick0"
/// to "LockerClick8", "GetMoreKeysClick", "NoThanksClick".
engine::GameObject* BuildKeysOpenPopup(engine::RectTransform& parent);

/// The gift box popup; GiftBoxHandler on the root. Buttons: "OpenClick", "NoThanksClick".
engine::GameObject* BuildGiftBoxPopup(engine::RectTransform& parent);

/// The reward-train popup; RewardTrainPopUpHandler on the root. Buttons: "OkBtn", "UseBtn".
engine::GameObject* BuildRewardTrainPopup(engine::RectTransform& parent);

/// The menu page's panel of three achievement slots with the upgrade bar and the current
/// level; GameMenuHandler on the root, which stays shown, so the handler sets itself up each
/// time the menu page appears. The cards' collect buttons are "CollectClick_" followed by the
/// kind ("CollectClick_Passengers"); the garage button is "MenuUpgradeClick", bound to
/// onUpgradeClick when given.
engine::GameObject* BuildMenuAchievements(engine::RectTransform& parent, std::function<void()> onUpgradeClick = {});

}  // namespace content
