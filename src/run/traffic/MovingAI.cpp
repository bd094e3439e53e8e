/*
 * Shuttles a vehicle along z by letting the end of each leg start the opposite one.
 */
#include "run/traffic/MovingAI.h"

#include "run/traffic/ShuttleLeg.h"

void MovingAI::Start() { AIStraightMovement(); }

void MovingAI::AIStraightMovement() {
  // Relative to the present place: from z = 100 with moveValue 40 it drives to 60, then back to
  // 100.
  const float z = transform().position().z - static_cast<float>(moveValue);
  traffic::DriveLeg(gameObject(), 90.0f, engine::Axes::z, z, [this] { AIReturnMovement(); });
}

void MovingAI::AIReturnMovement() {
  const float z = transform().position().z + static_cast<float>(moveValue);
  traffic::DriveLeg(gameObject(), -90.0f, engine::Axes::z, z, [this] { AIStraightMovement(); });
}
