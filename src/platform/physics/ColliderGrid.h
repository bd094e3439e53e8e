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
  std::size_t size() const { return items_.size(); }

 private:
  struct Range {
    int x0, y0, z0, x1, y1, z1;
    bool operator==(const Range&) const = default;
    std::int64_t Cells() const {
      return std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1) * (z1 - z0 + 1);
    }
  };
  struct Item {
    Vector3 min;
    Vector3 max;
    Range range;
    bool oversize = false;
  };

  Range RangeOf(Vector3 min, Vector3 max) const;
  void Link(ComponentId id, const Item& item);
  void Unlink(ComponentId id, const Item& item);

  float cellSize_;
  std::unordered_map<ComponentId, Item> items_;
  std::unordered_map<std::uint64_t, std::vector<ComponentId>> cells_;
  std::vector<ComponentId> oversize_;
};

}  // namespace engine
