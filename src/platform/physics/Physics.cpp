/*
 * Gives game code static access to the current engine's physics by looking the system up on each
 * call. Queries and gravity go through Required, which logs when there is none; they then return
 * an empty list or zero, or change nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {
namespace {

PhysicsSystem* Required() {
  PhysicsSystem* physics = Physics::system();
  if (!physics) Debug::LogError("Physics: the engine has no physics system");
  return physics;
}

}  // namespace

// Stays silent when there is no system, so it can be used to test for one.
PhysicsSystem* Physics::system() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius) {
  PhysicsSystem* physics = Required();
  return physics ? physics->OverlapSphere(center, radius) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
  PhysicsSystem* physics = Required();
  return physics ? physics->gravity() : Vector3::zero();
}

void Physics::SetGravity(Vector3 gravity) {
  if (PhysicsSystem* physics = Required()) physics->SetGravity(gravity);
}

}  // namespace engine
