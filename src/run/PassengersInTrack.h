#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace engine {
class GameObject;
}

/// The pooled passengers and gold passengers placed on one track piece, so that clearing the
/// piece can hide them.
class PassengersInTrack : public engine::Component {
 public:
  void Add(engine::GameObject* passenger);
  /// Hides every listed passenger (still alive) and empties the list.
  void RemoveAll();

  /// Held by id: a listed object that was destroyed meanwhile is skipped, not touched.
  std::vector<engine::ObjectId> passengers;
};
