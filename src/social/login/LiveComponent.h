#pragma once

#include "platform/core/Engine.h"

/// The component of this id while it exists, else null: social answers come back frames later
/// and may find the page that asked already gone.
template <typename T>
T* LiveComponent(engine::ComponentId id) {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? dynamic_cast<T*>(engine->FindComponent(id)) : nullptr;
}
