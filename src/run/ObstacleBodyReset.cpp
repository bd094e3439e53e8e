/*
 * Clears gravity and velocity and freezes the body on every enabling; objects without a Rigidbody
 * are left alone.
 */
#include "run/ObstacleBodyReset.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void ObstacleBodyReset::OnEnable() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  body->SetVelocity({});
}
