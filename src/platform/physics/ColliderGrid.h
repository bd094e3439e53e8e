#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"

namespace engine {

/// Collider boxes bucketed by the cubes of a fixed grid that they overlap, so that finding what
/// lies near a box costs the same however much track lies elsewhere. Boxes spanning very many
/// cubes are kept aside and checked on every query.
class ColliderGrid {
 public:
  explicit ColliderGrid(float cellSize = 4.0f) : cellSize_(cellSize) {}

  /// Adds the box, or moves it if the id is already in.
  void Update(ComponentId id, Vector3 min, Vector3 max);
  void Remove(ComponentId id);
  /// Every id whose box overlaps [min, max] (touching counts), each once, in ascending order.
  void Query(Vector3 min, Vector3 max, std::vector<ComponentId>& out) const;
  std::size_t size() const { return slotOf_.size(); }

 private:
  struct Range {
    int x0, y0, z0, x1, y1, z1;
    bool operator==(const Range&) const = default;
    std::int64_t Cells() const {
      return std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1) * (z1 - z0 + 1);
    }
  };
  // Boxes live in slots, so that the cells and a query reach them without hashing.
  struct Item {
    ComponentId id = 0;
    Vector3 min;
    Vector3 max;
    Range range{};
    bool oversize = false;
    bool live = false;
    // The query that last looked at the box, so that a box in many cells is taken once.
    mutable std::uint64_t seen = 0;
  };

  Range RangeOf(Vector3 min, Vector3 max) const;
  void Link(std::uint32_t slot);
  void Unlink(std::uint32_t slot);
  void Widen(const Range& range);

  float cellSize_;
  std::vector<Item> items_;
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<ComponentId, std::uint32_t> slotOf_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> oversize_;
  // The cells any box has reached: a query walks only the part of its range inside them (the
  // world is flat, so a tall query need not walk the empty sky).
  Range occupied_{0, 0, 0, -1, -1, -1};
  mutable std::uint64_t queries_ = 0;
};

}  // namespace engine
