#pragma once

#include <vector>

#include "platform/core/Signal.h"

namespace engine {
class GameObject;
}

/// The run's way to the in-run pages (the page manager of the run scene). The pages sit above
/// the run and register themselves while they exist; every call does nothing without them, so
/// the run also plays without pages.
namespace InRunPages {

/// What the in-run pages do for the run.
class Pages {
 public:
  virtual ~Pages() = default;
  /// Writes "count/target" into the passenger counter.
  virtual void ShowPassengerCounter(int count, int target) = 0;
  /// Writes a whole number into the run's gold counter.
  virtual void ShowGoldCollected(int gold) = 0;
  /// The passenger counter's object, for its punch; null when the page has none.
  virtual engine::GameObject* PassengerCounter() = 0;
  virtual void ShowLevelComplete() = 0;
  virtual void ShowRevivePopup() = 0;
  virtual void ShowSpecialPassengerText(engine::GameObject* item) = 0;
  virtual void TutorialDriveClick() = 0;
  virtual std::vector<engine::GameObject*> WinEffects() = 0;
  virtual engine::GameObject* BlurEffectImage() = 0;
  virtual engine::GameObject* ImageKingOnBoard() = 0;
};

/// Makes pages the run's pages (the newest registration wins, as the newest page manager is
/// the scene's); the returned connection removes them while they are still the current ones.
/// pages must outlive the connection.
engine::Connection Register(Pages& pages);

bool Exist();
void ShowPassengerCounter(int count, int target);
void ShowGoldCollected(int gold);
/// Null without pages.
engine::GameObject* PassengerCounter();
void ShowLevelComplete();
void ShowRevivePopup();
void ShowSpecialPassengerText(engine::GameObject* item);
void TutorialDriveClick();
std::vector<engine::GameObject*> WinEffects();
engine::GameObject* BlurEffectImage();
engine::GameObject* ImageKingOnBoard();

}  // namespace InRunPages
