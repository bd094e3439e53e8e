#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

/// The five-star rate popup. Four stars or more offer the store page; fewer offer a thanks.
/// Either confirmation marks the game as rated for good; "later" leaves it to be asked again.
class RatePopUp_Korvane : public engine::Component {
 public:
  /// The popup made last; set when it is made.
  static inline RatePopUp_Korvane* Instance = nullptr;

  /// Stars chosen, 0 to 5.
  int selectedStars = 0;
  /// The five stars in order, named "0" to "4"; each star's first child is its filled picture.
  std::vector<engine::GameObject*> Stars;
  engine::GameObject* RateButton = nullptr;
  engine::GameObject* ThankYouButton = nullptr;
  engine::GameObject* LaterButton = nullptr;

  /// Each hides popup: the one to close.
  void RateButtonClicked(engine::GameObject* popup);
  void ThankYouButtonClicked(engine::GameObject* popup);
  void CloseButton(engine::GameObject* popup);

  void EnableThankYou();
  void EnableRate();
  /// Shows the filled picture of the first count stars only.
  void FillStars(int count);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};
