#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

/// The main menu page: its buttons fly in, the gift button offers a free gift every third menu
/// visit, and each button leads to the run, the garage, the store and gold pages, the language
/// page or a service. Reachable through Instance while the menu scene is loaded.
class MenuPageAnimation : public engine::Component {
 public:
  static inline MenuPageAnimation* Instance = nullptr;

  /// The page's buttons in fly-in order: 0, 6, 8 and 9 grow in, the others rise from below.
  std::vector<engine::GameObject*> allBtns;
  /// The gold page and the store page.
  engine::GameObject* shopPage = nullptr;
  engine::GameObject* storePage = nullptr;
  engine::GameObject* languageChangePage = nullptr;
  /// Carries a ButtonJumpAnimation, switched on while a gift is ready.
  engine::Button* menu_Gift_Button = nullptr;
  engine::Text* totalGoldText = nullptr;

  void Menu_Start_Click();
  void Menu_TrainSelection_Click();
  /// Asks for the gift video; the gift follows only when it is watched to its end.
  void Menu_GiftBox_Click();
  void Menu_Achievements_Click();
  void Menu_Leaderboards_Click();
  void Menu_Rate_Click();
  void Menu_MoreGames_Click();
  void Menu_StorePage_Click();
  /// Hides every menu button and opens the gold page.
  void Menu_TotalGold_Click();
  void Menu_LanguageChange_Click();

  /// The gift video was watched to its end: the gift claim page opens and the gift waits for
  /// three more menu visits.
  void Menu_GiftBox_Success();
  /// Shows every menu button again (the gold page's back button).
  void OnAllMenuButtons();

  /// Counts this visit and makes the gift ready on every third one.
  void GiftCheck();

 protected:
  void Awake() override;
  /// Offers a promoted game on the side icon whenever the page shows.
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FlyIn();
  void LoadScene(const char* scene);
  void SetGiftReady(bool ready);

  engine::ScopedConnection giftConnection_;
};
