#pragma once

#include <vector>

#include "platform/core/ObjectId.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// The copies placed on one track piece, held by id together with how often its pool had
/// handed each out when it was placed. A pooled copy handed out again since stands on another
/// piece; it no longer counts as this piece's, so clearing this piece leaves it where it is.
class PlacedCopies {
 public:
  void Add(const engine::GameObject& copy);
  /// Hides every listed copy that still stands here (alive, not handed out again since), then
  /// empties the list.
  void RemoveAll(engine::Engine& engine);
  /// The listed copies that still stand here and are shown.
  std::vector<engine::GameObject*> Standing(engine::Engine& engine) const;

  std::size_t size() const { return ids_.size(); }
  bool empty() const { return ids_.empty(); }
  /// The ids listed, in the order placed, including copies that went back since.
  auto begin() const { return ids_.begin(); }
  auto end() const { return ids_.end(); }

 private:
  engine::GameObject* StillHere(engine::Engine& engine, std::size_t i) const;

  std::vector<engine::ObjectId> ids_;
  std::vector<int> placements_;
};
