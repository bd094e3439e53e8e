/*
 * Records each copy's id and placement count in two parallel lists, and later acts on a copy only
 * if it still exists and its count is unchanged.
 */
#include "run/PlacedCopies.h"

#include "platform/core/Engine.h"
#include "run/PooledCopy.h"

void PlacedCopies::Add(const engine::GameObject& copy) {
  ids_.push_back(copy.id());
  placements_.push_back(Pooling::PooledCopy::PlacementsOf(copy));
}

// A copy recorded at count 3 and handed out once more since stands at 4, so this returns null for
// it.
engine::GameObject* PlacedCopies::StillHere(engine::Engine& engine, std::size_t i) const {
  engine::GameObject* copy = engine.FindObject(ids_[i]);
  return copy && Pooling::PooledCopy::PlacementsOf(*copy) == placements_[i] ? copy : nullptr;
}

void PlacedCopies::RemoveAll(engine::Engine& engine) {
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (engine::GameObject* copy = StillHere(engine, i)) copy->SetActive(false);
  }
  // Both lists are emptied together because index i must mean the same copy in each.
  ids_.clear();
  placements_.clear();
}

std::vector<engine::GameObject*> PlacedCopies::Standing(engine::Engine& engine) const {
  std::vector<engine::GameObject*> standing;
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    engine::GameObject* copy = StillHere(engine, i);
    if (copy && copy->activeInHierarchy()) standing.push_back(copy);
  }
  return standing;
}
