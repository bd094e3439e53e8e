#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace Pooling {

class PoolManager;

/// Sits on every copy a pool made and tells the pool when the copy is given back (hidden, itself
/// or through a parent) and when it is shown again, so that the pool finds a free copy and counts
/// the shown ones without looking at every copy it ever made.
class PooledCopy : public engine::Component {
 public:
  /// The copy at place position of the pool's list for template index of its kind.
  PooledCopy(engine::ComponentId pool, int kind, int index, std::size_t position)
      : pool_(pool), kind_(kind), index_(index), position_(position) {}

  /// How often the pool has handed the copy out again after making it.
  int placements() const { return placements_; }
  /// The same for any object: 0 for one no pool made.
  static int PlacementsOf(const engine::GameObject& object);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Looked up by id: the pool may go before its copies when the scene ends.
  PoolManager* Pool() const;

  engine::ComponentId pool_;
  int kind_;
  int index_;
  std::size_t position_;
  int placements_ = 0;

  friend class PoolManager;
};

}  // namespace Pooling
