/*
 * Shuttles a truck between two fixed world x positions, with the end of each leg starting the
 * other.
 */
#include "run/traffic/TruckMoveAnimation.h"

#include "run/traffic/ShuttleLeg.h"

void TruckMoveAnimation::Start() { AIStraightMovement(); }

void TruckMoveAnimation::AIStraightMovement() {
  traffic::DriveLeg(gameObject(), -90.0f, engine::Axes::x, -27.0f, [this] { AIReturnMovement(); });
}

void TruckMoveAnimation::AIReturnMovement() {
  traffic::DriveLeg(gameObject(), 90.0f, engine::Axes::x, 31.0f, [this] { AIStraightMovement(); });
}
