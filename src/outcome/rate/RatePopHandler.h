#pragma once

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

/// Decides after each level completion whether the run scene asks the player to rate the
/// game: only at the completion counts the configuration lists, while the prompt is enabled
/// and the player has not rated yet.
class RatePopHandler : public engine::Component {
 public:
  /// The handler of the current run scene; set when it is made.
  static inline RatePopHandler* Instance = nullptr;

  /// The rate popup.
  engine::GameObject* RatePopObj = nullptr;

  /// count: level completions since the app started.
  void ShowRatePopUp(int count);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
