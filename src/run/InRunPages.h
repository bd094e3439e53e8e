#pragma once

#include <vector>

namespace engine {
class GameObject;
}

/// The run's way to the in-run pages (the page manager of the run scene). Every call checks
/// that the pages exist and does nothing otherwise, so the run also plays without them.
namespace InRunPages {

bool Exist();
/// Writes "count/target" into the passenger counter.
void ShowPassengerCounter(int count, int target);
/// Writes a whole number into the run's gold counter.
void ShowGoldCollected(int gold);
/// The passenger counter's object, for its punch; null without pages.
engine::GameObject* PassengerCounter();
void ShowLevelComplete();
void ShowRevivePopup();
void ShowSpecialPassengerText(engine::GameObject* item);
void TutorialDriveClick();
std::vector<engine::GameObject*> WinEffects();
engine::GameObject* BlurEffectImage();
engine::GameObject* ImageKingOnBoard();

}  // namespace InRunPages
