#pragma once

#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class CoinCollectionEffect;
class IntroCountDown;
class LaodingPage;
class PopupsHandler;
class ReviveHandler;
class TrainUpgradeController;

namespace content {

/// The run scene's user interface, as the run manager and the page manager hold it. Every
/// pointer is set; objects live as long as the run scene.
struct GamePlayPages {
  /// Root canvas, 1280 x 720 reference resolution.
  engine::GameObject* canvas = nullptr;
  /// The page manager, on the canvas object; its scene fields are all wired.
  PopupsHandler* popupsHandler = nullptr;

  /// Shown to change scene: loads the scene named by StaticClass::sceneNameToLoad.
  engine::GameObject* loadingPage = nullptr;
  LaodingPage* laodingPage = nullptr;

  /// The in-run overlay; hidden until the page manager shows it.
  engine::GameObject* gamePlayPage = nullptr;
  engine::Text* goldCollected = nullptr;   ///< gold of the run, next to a coin icon
  engine::Text* passengerValue = nullptr;  ///< "n/target" passenger counter
  /// The count-down on the overlay; it starts itself whenever the overlay is shown.
  IntroCountDown* introCountDown = nullptr;
  /// The run's control buttons, in the count-down's order: 0 horn ("Horn_Click"),
  /// 1 free gold ("GamePlay_FreeGold_Click", hidden before level 4 and in bonus levels: pauses
  /// the run and plays a gold video),
  /// 2 pause ("Pause_Click", the only one shown in the tutorial run).
  std::vector<engine::GameObject*> gamePlayBtns;
  engine::GameObject* hornBtn = nullptr;
  engine::GameObject* pauseBtn = nullptr;

  engine::GameObject* boosterUI = nullptr;     ///< hidden; the booster's bar panel
  engine::GameObject* boosterImage = nullptr;  ///< the bar, local x scale 3 when full
  engine::GameObject* magnetUI = nullptr;      ///< hidden; the magnet's bar panel
  engine::GameObject* magnetImage = nullptr;   ///< the bar, local x scale 3 when full

  /// The flying-coin effect (hidden; shown to play) and its anchors.
  engine::GameObject* goldCoinEffect = nullptr;
  CoinCollectionEffect* coinCollectionEffect = nullptr;
  engine::GameObject* goldCoinEffectPlayArea = nullptr;  ///< the run's gold counter icon
  engine::GameObject* goldCoinEffectMenu = nullptr;      ///< the menu page's gold counter icon
  /// A burst of gold images from the screen centre (hidden; shown to play).
  engine::GameObject* goldAddingEffect = nullptr;

  /// The tutorial's help texts (five, hidden): 0 and 1 the lane-switch hints, 2 and 3 the
  /// passenger and coin hints, 4 "Tap To Switch Track".
  std::vector<engine::GameObject*> helpTexts;

  // Overlay items, all hidden at first.
  engine::GameObject* blurEffectImage = nullptr;
  engine::GameObject* imageKingOnBoard = nullptr;
  engine::GameObject* imageGoldPassengerOnBoard = nullptr;
  engine::GameObject* mTextBonusLevel = nullptr;
  /// Celebration effects of a completed level.
  std::vector<engine::GameObject*> winEffects;

  // Pages, hidden at first.
  engine::GameObject* menuPage = nullptr;
  engine::GameObject* menuStartBtn = nullptr;  ///< named "MenuStartClick"
  engine::GameObject* levelCompletePage = nullptr;
  engine::GameObject* levelFailPage = nullptr;
  engine::GameObject* revivePopup = nullptr;
  ReviveHandler* reviveHandler = nullptr;
  engine::GameObject* trainSelectionPage = nullptr;
  TrainUpgradeController* trainUpgradeController = nullptr;
  engine::GameObject* settingsPage = nullptr;
  engine::GameObject* DOBpage_UI = nullptr;

  // Popups over the pages, hidden at first.
  engine::GameObject* levelUpPopup = nullptr;
  engine::GameObject* keysOpenPopup = nullptr;
  engine::GameObject* giftPopup = nullptr;
  engine::GameObject* rewardTrainPopup = nullptr;
  /// The rate prompt's five-star popup.
  engine::GameObject* ratePopup = nullptr;
};

/// Builds the run scene's canvas with its pages into the active scene and wires the page
/// manager. Call inside the scene's builder; nothing wakes until the builder returns. The pages
/// reach the run manager (its start flag, coin sound, loading page, music) through
/// GamePlayManager::Instance, so copy the references below that the run manager holds into it.
GamePlayPages BuildGamePlayPages();

}  // namespace content
