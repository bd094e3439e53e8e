#include "run/PassengersInTrack.h"

#include "platform/core/Engine.h"

void PassengersInTrack::Add(engine::GameObject* passenger) {
  if (passenger) passengers.push_back(passenger->id());
}

void PassengersInTrack::RemoveAll() {
  for (engine::ObjectId id : passengers) {
    if (engine::GameObject* passenger = gameObject().engine().FindObject(id)) passenger->SetActive(false);
  }
  passengers.clear();
}
