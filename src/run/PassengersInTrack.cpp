/*
 * Hands placed passengers to PlacedCopies, skipping null, and clears them through the object's
 * engine.
 */
#include "run/PassengersInTrack.h"

#include "platform/core/Engine.h"

void PassengersInTrack::Add(engine::GameObject* passenger) {
  if (passenger) passengers.Add(*passenger);
}

void PassengersInTrack::RemoveAll() { passengers.RemoveAll(gameObject().engine()); }
