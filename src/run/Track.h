#pragma once

namespace engine {
class GameObject;
}

/// One piece of one lane: the visible rails and the invisible object that carries the piece's
/// trigger volumes (child 0 is the spawn trigger) and its obstacle and passenger lists.
struct Track {
  engine::GameObject* trackModel = nullptr;
  engine::GameObject* trackCollider = nullptr;
};
