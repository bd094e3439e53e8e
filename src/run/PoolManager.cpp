/*
 * Supplies obstacles, passengers and track pieces, reusing hidden ones before instantiating more.
 * The three kinds of pooled copies share TakeOrMake, which asks TakeFree for a hidden copy of the
 * template and otherwise makes one, tagged with its place in the pool so that Released can list it
 * once it is hidden. Track pieces take a simpler route: ReleaseTrack pushes them onto a stack and
 * InstantiateTrack pops them, restoring their parts.
 */
#include "run/PoolManager.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "run/PooledCopy.h"

namespace Pooling {
namespace {

constexpr float kModelDrop = 0.12f;

engine::Transform* TransformOf(engine::GameObject* object) { return object ? &object->transform() : nullptr; }

// A piece laid again is as its template made it: the run hides the spawn trigger the train
// crosses and switches off the volumes a lane switch silences. The parts are put right while
// the piece is still hidden, so that it comes back whole.
void AsMade(engine::GameObject& object) {
  for (engine::Transform* child : object.transform().children()) AsMade(child->gameObject());
  if (auto* box = object.GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
  object.SetActive(true);
}

}  // namespace

void PoolManager::Awake() {
  Instance = this;
  obstaclesPooled.assign(obstacles.size(), {});
  passengersPooled.assign(passengers.size(), {});
  goldPassengersPooled.assign(goldPassengers.size(), {});
  // Entry k of a free list describes the same template as inner list k of its pool, so both start
  // with one entry per template.
  free_[kObstacles].assign(obstacles.size(), {});
  free_[kPassengers].assign(passengers.size(), {});
  free_[kGoldPassengers].assign(goldPassengers.size(), {});
}

void PoolManager::OnDestroy() {
  // A newer manager may already have put itself into Instance, and that one must stay.
  if (Instance == this) Instance = nullptr;
}

engine::GameObject* PoolManager::InstantiateObstacle(int index, engine::Vector3 position,
                                                     engine::Quaternion rotation) {
  return TakeOrMake(kObstacles, obstaclesPooled, obstacles, obstaclesParent, index, position, rotation);
}

engine::GameObject* PoolManager::InstantiatePassengers(int index, engine::Vector3 position,
                                                       engine::Quaternion rotation) {
  return TakeOrMake(kPassengers, passengersPooled, passengers, passegersParent, index, position, rotation);
}

engine::GameObject* PoolManager::InstantiateGoldPassengers(int index, engine::Vector3 position,
                                                           engine::Quaternion rotation) {
  return TakeOrMake(kGoldPassengers, goldPassengersPooled, goldPassengers, goldPassegersParent, index, position,
                    rotation);
}

engine::GameObject* PoolManager::TakeOrMake(Kind kind, std::vector<std::vector<engine::ObjectId>>& pools,
                                            const std::vector<engine::Prefab>& templates,
                                            engine::GameObject* parent, int index, engine::Vector3 position,
                                            engine::Quaternion rotation) {
  if (index < 0 || static_cast<std::size_t>(index) >= templates.size()) {
    engine::Debug::LogError("PoolManager: no template " + std::to_string(index));
    return nullptr;
  }
  // Covers templates added after Awake. Growing comes before the references below are taken, as a
  // resize may move the inner lists and leave such references dangling.
  if (pools.size() < templates.size()) pools.resize(templates.size());
  if (free_[kind].size() < templates.size()) free_[kind].resize(templates.size());
  std::vector<engine::ObjectId>& pool = pools[static_cast<std::size_t>(index)];
  FreeList& free = free_[kind][static_cast<std::size_t>(index)];
  if (engine::GameObject* object = TakeFree(free, pool)) {
    // Raising the count tells the track piece that held this copy before that it has moved on, so
    // clearing that piece later does not hide it here.
    if (auto* copy = object->GetComponent<PooledCopy>()) ++copy->placements_;
    object->SetActive(true);
    object->transform().SetPosition(position);
    object->transform().SetLocalRotation(rotation);
    return object;
  }
  engine::GameObject* made = gameObject().engine().Instantiate(
      templates[static_cast<std::size_t>(index)],
      {.position = position, .rotation = rotation, .parent = TransformOf(parent)});
  if (!made) return nullptr;
  pool.push_back(made->id());
  // Grows in step with the pool, because Released and TakeFree index both by the same place.
  free.listed.push_back(false);
  // The id has just been pushed, so size minus one is its place: the third copy of a template gets
  // 2.
  made->AddComponent<PooledCopy>(id(), kind, index, pool.size() - 1);
  return made;
}

// The earliest copy given back that is still hidden; copies destroyed by anything else or shown
// again are dropped from the list on the way.
engine::GameObject* PoolManager::TakeFree(FreeList& free, const std::vector<engine::ObjectId>& pool) {
  engine::Engine& engine = gameObject().engine();
  while (!free.places.empty()) {
    // The heap yields the lowest place, not the longest hidden copy: with 5 and 2 listed, 2 comes
    // out first even if 5 was hidden earlier.
    const std::size_t place = free.places.top();
    free.places.pop();
    // Cleared even if the copy is then passed over, so that its next hiding can list it again.
    free.listed[place] = false;
    engine::GameObject* object = engine.FindObject(pool[place]);
    if (object && !object->activeInHierarchy()) return object;
  }
  return nullptr;
}

void PoolManager::Released(int kind, int index, std::size_t place) {
  FreeList& free = free_[kind][static_cast<std::size_t>(index)];
  // A copy may be hidden, shown and hidden again before its place comes up; the flag keeps that
  // place in the heap only once.
  if (free.listed[place]) return;
  free.listed[place] = true;
  free.places.push(place);
}

Track PoolManager::InstantiateTrack(engine::Vector3 position, engine::Quaternion rotation) {
  const engine::Vector3 modelPosition = position - engine::Vector3{0, kModelDrop, 0};
  if (!freeTracks_.empty()) {
    // Taken by value, since pop_back destroys the element. The piece given back last is laid
    // first.
    const Track track = freeTracks_.back();
    freeTracks_.pop_back();
    for (engine::GameObject* part : {track.trackCollider, track.trackModel}) {
      if (!part) continue;
      part->transform().SetPosition(part == track.trackCollider ? position : modelPosition);
      part->transform().SetRotation(rotation);
      // Comes after the move, so the piece is shown only once it stands at its new place.
      AsMade(*part);
    }
    return track;
  }
  engine::Engine& engine = gameObject().engine();
  Track track;
  track.trackCollider =
      engine.Instantiate(trackCollider, {.position = position, .rotation = rotation, .parent = TransformOf(tracksParent)});
  track.trackModel = engine.Instantiate(
      trackModel, {.position = modelPosition, .rotation = rotation, .parent = TransformOf(tracksParent)});
  ++tracksMade_;
  return track;
}

// Give each laid piece back only once: the stack does not check for duplicates, and a piece on it
// twice would be handed out for two positions.
void PoolManager::ReleaseTrack(const Track& track) {
  for (engine::GameObject* part : {track.trackCollider, track.trackModel}) {
    if (part) part->SetActive(false);
  }
  freeTracks_.push_back(track);
}

}  // namespace Pooling
