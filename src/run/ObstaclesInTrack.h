#pragma once

#include "platform/core/Component.h"
#include "run/PlacedCopies.h"

namespace engine {
class GameObject;
}

/// The obstacles placed on one track piece, so that clearing the piece can hide them.
class ObstaclesInTrack : public engine::Component {
 public:
  void Add(engine::GameObject* obstacle);
  /// Hides every listed obstacle that still stands on the piece and empties the list.
  void RemoveAll();

  PlacedCopies obstacles;
};
