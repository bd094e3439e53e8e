/*
 * Hands placed obstacles to PlacedCopies, skipping null, and clears them through the object's
 * engine.
 */
#include "run/ObstaclesInTrack.h"

#include "platform/core/Engine.h"

void ObstaclesInTrack::Add(engine::GameObject* obstacle) {
  if (obstacle) obstacles.Add(*obstacle);
}

void ObstaclesInTrack::RemoveAll() { obstacles.RemoveAll(gameObject().engine()); }
