#include "run/ObstaclesInTrack.h"

#include "platform/core/Engine.h"

void ObstaclesInTrack::Add(engine::GameObject* obstacle) {
  if (obstacle) obstacles.push_back(obstacle->id());
}

void ObstaclesInTrack::RemoveAll() {
  for (engine::ObjectId id : obstacles) {
    if (engine::GameObject* obstacle = gameObject().engine().FindObject(id)) obstacle->SetActive(false);
  }
  obstacles.clear();
}
