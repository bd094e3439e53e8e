#include "run/PoolManager.h"

#include "platform/core/Log.h"

namespace Pooling {
namespace {

constexpr float kModelDrop = 0.12f;

engine::Transform* TransformOf(engine::GameObject* object) { return object ? &object->transform() : nullptr; }

}  // namespace

void PoolManager::Awake() {
  Instance = this;
  obstaclesPooled.assign(obstacles.size(), {});
  passengersPooled.assign(passengers.size(), {});
  goldPassengersPooled.assign(goldPassengers.size(), {});
}

void PoolManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::GameObject* PoolManager::InstantiateObstacle(int index, engine::Vector3 position,
                                                     engine::Quaternion rotation) {
  return TakeOrMake(obstaclesPooled, obstacles, obstaclesParent, index, position, rotation);
}

engine::GameObject* PoolManager::InstantiatePassengers(int index, engine::Vector3 position,
                                                       engine::Quaternion rotation) {
  return TakeOrMake(passengersPooled, passengers, passegersParent, index, position, rotation);
}

engine::GameObject* PoolManager::InstantiateGoldPassengers(int index, engine::Vector3 position,
                                                           engine::Quaternion rotation) {
  return TakeOrMake(goldPassengersPooled, goldPassengers, goldPassegersParent, index, position, rotation);
}

engine::GameObject* PoolManager::TakeOrMake(std::vector<std::vector<engine::ObjectId>>& pools,
                                            const std::vector<engine::Prefab>& templates,
                                            engine::GameObject* parent, int index, engine::Vector3 position,
                                            engine::Quaternion rotation) {
  if (index < 0 || static_cast<std::size_t>(index) >= templates.size()) {
    engine::Debug::LogError("PoolManager: no template " + std::to_string(index));
    return nullptr;
  }
  if (pools.size() < templates.size()) pools.resize(templates.size());
  std::vector<engine::ObjectId>& pool = pools[static_cast<std::size_t>(index)];
  engine::Engine& engine = gameObject().engine();
  for (engine::ObjectId id : pool) {
    engine::GameObject* object = engine.FindObject(id);
    if (!object || object->activeInHierarchy()) continue;
    object->SetActive(true);
    object->transform().SetPosition(position);
    object->transform().SetLocalRotation(rotation);
    return object;
  }
  engine::GameObject* made = engine.Instantiate(
      templates[static_cast<std::size_t>(index)],
      {.position = position, .rotation = rotation, .parent = TransformOf(parent)});
  if (made) pool.push_back(made->id());
  return made;
}

Track PoolManager::InstantiateTrack(engine::Vector3 position, engine::Quaternion rotation) {
  engine::Engine& engine = gameObject().engine();
  Track track;
  track.trackCollider =
      engine.Instantiate(trackCollider, {.position = position, .rotation = rotation, .parent = TransformOf(tracksParent)});
  track.trackModel = engine.Instantiate(
      trackModel, {.position = position - engine::Vector3{0, kModelDrop, 0}, .rotation = rotation,
                   .parent = TransformOf(tracksParent)});
  return track;
}

int PoolManager::liveCount() const {
  const engine::Engine& engine = gameObject().engine();
  int live = 0;
  for (const auto* pools : {&obstaclesPooled, &passengersPooled, &goldPassengersPooled}) {
    for (const auto& pool : *pools) {
      for (engine::ObjectId id : pool) {
        const engine::GameObject* object = engine.FindObject(id);
        if (object && object->activeInHierarchy()) ++live;
      }
    }
  }
  return live;
}

}  // namespace Pooling
