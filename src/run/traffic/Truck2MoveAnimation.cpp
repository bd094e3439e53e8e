/*
 * Shuttles a truck between two fixed world x positions, with the end of each leg starting the
 * other.
 */
#include "run/traffic/Truck2MoveAnimation.h"

#include "run/traffic/ShuttleLeg.h"

void Truck2MoveAnimation::Start() { AIStraightMovement(); }

void Truck2MoveAnimation::AIStraightMovement() {
  traffic::DriveLeg(gameObject(), 90.0f, engine::Axes::x, 31.0f, [this] { AIReturnMovement(); });
}

void Truck2MoveAnimation::AIReturnMovement() {
  traffic::DriveLeg(gameObject(), -90.0f, engine::Axes::x, -27.0f, [this] { AIStraightMovement(); });
}
