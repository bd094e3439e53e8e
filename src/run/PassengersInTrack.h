#pragma once

#include "platform/core/Component.h"
#include "run/PlacedCopies.h"

namespace engine {
class GameObject;
}

/// The pooled passengers and gold passengers placed on one track piece, so that clearing the
/// piece can hide them.
class PassengersInTrack : public engine::Component {
 public:
  void Add(engine::GameObject* passenger);
  /// Hides every listed passenger that still stands on the piece and empties the list.
  void RemoveAll();

  PlacedCopies passengers;
};
