/*
 * Reports a copy's showing and hiding to its pool: OnEnable raises the pool's live count, and
 * OnDisable lowers it and hands the place back.
 */
#include "run/PooledCopy.h"

#include "platform/core/Engine.h"
#include "run/PoolManager.h"

namespace Pooling {

PoolManager* PooledCopy::Pool() const {
  return static_cast<PoolManager*>(gameObject().engine().FindComponent(pool_));
}

int PooledCopy::PlacementsOf(const engine::GameObject& object) {
  const auto* copy = object.GetComponent<PooledCopy>();
  return copy ? copy->placements_ : 0;
}

void PooledCopy::Awake() {
  // A copy hidden before it woke hears no OnDisable, yet it is free.
  if (!gameObject().activeInHierarchy()) {
    // The live count stays as it is, since this copy was not counted as shown.
    if (PoolManager* pool = Pool()) pool->Released(kind_, index_, position_);
  }
}

void PooledCopy::OnEnable() {
  if (PoolManager* pool = Pool()) ++pool->live_;
}

void PooledCopy::OnDisable() {
  if (PoolManager* pool = Pool()) {
    --pool->live_;
    pool->Released(kind_, index_, position_);
  }
}

}  // namespace Pooling
