#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PopupsHandler;
class ReviveHandler;
class TrainUpgradeController;

/// Builders of the run scene's result pages, revive popup and train list, laid out for the
/// 1280 x 720 reference canvas. Each builds under parent (a full-screen element of the run
/// scene's canvas), hidden, with every button named after its handler.
namespace content {

/// The level complete page: stars, gold, passengers, level, key icons with their glow and the
/// Next, 2X and 3X buttons in their slots; fills the handler's complete-page fields and binds
/// the buttons to it. The page's presentation runs the handler's stars, button arrangement
/// and level-up check while it is shown.
engine::GameObject* BuildLevelCompletePage(engine::Transform* parent, PopupsHandler& handler);

/// The level fail page: the run's gold, the total gold, retry, 2X gold and the ways out;
/// fills the handler's fail-page fields.
engine::GameObject* BuildLevelFailPage(engine::Transform* parent, PopupsHandler& handler);

struct RevivePopup {
  engine::GameObject* popup = nullptr;
  /// On popup; ring and No-thanks button wired.
  ReviveHandler* handler = nullptr;
};
/// The revive popup with its count-down ring, "ResumeClick" and "ClosePage".
RevivePopup BuildRevivePopup(engine::Transform* parent);

struct TrainSelectionPage {
  engine::GameObject* page = nullptr;
  /// On page; tiles of both tabs and the shared buttons wired.
  TrainUpgradeController* controller = nullptr;
};
/// The train list: tabs "RegularTabClick" and "PremiumTabClick", tiles "RegularTrainClick0" to
/// "RegularTrainClick11", "RegularUnlockClick", "RegularVideoUnlockClick",
/// "RegularAvailableClick", "RegualarRewardVideoClick", "PremiumAvailableClick0" to
/// "PremiumAvailableClick2" and "CloseClick".
TrainSelectionPage BuildTrainSelectionPage(engine::Transform* parent);

}  // namespace content
