/*
 * Pushes each rigidbody near this object once, when the component starts. The colliders found in
 * the sphere lead to their bodies, and `pushed` remembers which bodies have had their turn.
 */
#include "run/effects/BlastAnimation.h"

#include <algorithm>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

void BlastAnimation::Start() {
  const engine::Vector3 centre = transform().position();
  std::vector<engine::Rigidbody*> pushed;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, explosionRadius)) {
    engine::Rigidbody* body = collider->attachedRigidbody();
    // A body made of several colliders is one body: it gets one push.
    if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    // The strength is drawn anew for each body, so neighbours don't all get the same force.
    body->AddExplosionForce(static_cast<float>(engine::Random::Range(100, 150)), centre, explosionRadius, 3.0f);
  }
}
