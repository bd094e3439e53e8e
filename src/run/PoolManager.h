#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "run/Track.h"

namespace Pooling {

/// Hands out the objects the run places on the railway. Obstacles, passengers and gold
/// passengers are reused: a copy that is hidden (itself or through a parent) is taken again
/// before a new one is made, the earliest made first. Track pieces the run has given back
/// (ReleaseTrack) are laid again before new ones are made. One per run scene. Finding a free
/// copy and counting the shown ones do not look at every copy.
class PoolManager : public engine::Component {
 public:
  /// The pool manager of the current run scene; set when it is made.
  static inline PoolManager* Instance = nullptr;

  engine::GameObject* InstantiateObstacle(int index, engine::Vector3 position, engine::Quaternion rotation);
  engine::GameObject* InstantiatePassengers(int index, engine::Vector3 position, engine::Quaternion rotation);
  engine::GameObject* InstantiateGoldPassengers(int index, engine::Vector3 position, engine::Quaternion rotation);
  /// A piece with its collider at position and its model 0.12 lower, both under tracksParent:
  /// one given back earlier, as it was made (every part shown, every volume on), or a new one.
  Track InstantiateTrack(engine::Vector3 position, engine::Quaternion rotation);
  /// Takes back a piece the run no longer needs: both its objects are hidden until the piece is
  /// laid again. What stands on it is the caller's to clear first.
  void ReleaseTrack(const Track& track);
  /// Pieces made so far, laid or given back.
  int tracksMade() const { return tracksMade_; }

  /// Objects of the pools that are shown at the moment.
  int liveCount() const { return live_; }

  // Scene-supplied templates and parents.
  std::vector<engine::Prefab> obstacles;
  engine::GameObject* obstaclesParent = nullptr;
  std::vector<engine::Prefab> passengers;
  engine::GameObject* passegersParent = nullptr;
  std::vector<engine::Prefab> goldPassengers;
  engine::GameObject* goldPassegersParent = nullptr;
  engine::Prefab trackCollider;
  engine::Prefab trackModel;
  engine::GameObject* tracksParent = nullptr;

  /// Inner list k: every copy ever made of template k, in the order made. Held by id, so that a
  /// copy destroyed by anything else is passed over instead of dangling.
  std::vector<std::vector<engine::ObjectId>> obstaclesPooled;
  std::vector<std::vector<engine::ObjectId>> passengersPooled;
  std::vector<std::vector<engine::ObjectId>> goldPassengersPooled;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PooledCopy;

  // The copies of one template that were given back, by their place in its list, earliest
  // first; a copy shown again since is passed over when it comes up.
  struct FreeList {
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> places;
    std::vector<bool> listed;
  };
  enum Kind { kObstacles, kPassengers, kGoldPassengers, kKinds };

  engine::GameObject* TakeOrMake(Kind kind, std::vector<std::vector<engine::ObjectId>>& pools,
                                 const std::vector<engine::Prefab>& templates, engine::GameObject* parent,
                                 int index, engine::Vector3 position, engine::Quaternion rotation);
  engine::GameObject* TakeFree(FreeList& free, const std::vector<engine::ObjectId>& pool);
  /// Called by the copy at that place when it is hidden.
  void Released(int kind, int index, std::size_t place);

  std::vector<FreeList> free_[kKinds];
  int live_ = 0;
  std::vector<Track> freeTracks_;
  int tracksMade_ = 0;
};

}  // namespace Pooling
