#include "platform/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A box over more cubes than this goes on the always-checked list.
constexpr std::int64_t kMaxCellsPerItem = 64;
// A query over more cubes than this walks every box instead.
constexpr std::int64_t kMaxCellsPerQuery = 4096;
constexpr int kCoordinateLimit = (1 << 20) - 1;

std::uint64_t Key(int x, int y, int z) {
  auto part = [](int v) { return static_cast<std::uint64_t>(v + kCoordinateLimit + 1) & 0x1FFFFF; };
  return part(x) | (part(y) << 21) | (part(z) << 42);
}

bool Overlaps(Vector3 amin, Vector3 amax, Vector3 bmin, Vector3 bmax) {
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
         bmin.z <= amax.z;
}

}  // namespace

ColliderGrid::Range ColliderGrid::RangeOf(Vector3 min, Vector3 max) const {
  auto cell = [&](float v) {
    const float c = std::floor(v / cellSize_);
    return static_cast<int>(std::clamp(c, static_cast<float>(-kCoordinateLimit), static_cast<float>(kCoordinateLimit)));
  };
  return {cell(min.x), cell(min.y), cell(min.z), cell(max.x), cell(max.y), cell(max.z)};
}

void ColliderGrid::Link(ComponentId id, const Item& item) {
  if (item.oversize) {
    oversize_.push_back(id);
    return;
  }
  const Range& r = item.range;
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int z = r.z0; z <= r.z1; ++z) cells_[Key(x, y, z)].push_back(id);
    }
  }
}

void ColliderGrid::Unlink(ComponentId id, const Item& item) {
  if (item.oversize) {
    std::erase(oversize_, id);
    return;
  }
  const Range& r = item.range;
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int z = r.z0; z <= r.z1; ++z) {
        auto it = cells_.find(Key(x, y, z));
        if (it == cells_.end()) continue;
        std::erase(it->second, id);
        if (it->second.empty()) cells_.erase(it);
      }
    }
  }
}

void ColliderGrid::Update(ComponentId id, Vector3 min, Vector3 max) {
  Item fresh{min, max, RangeOf(min, max)};
  fresh.oversize = fresh.range.Cells() > kMaxCellsPerItem;
  auto it = items_.find(id);
  if (it == items_.end()) {
    Link(id, fresh);
    items_.emplace(id, fresh);
    return;
  }
  if (!(it->second.range == fresh.range) || it->second.oversize != fresh.oversize) {
    Unlink(id, it->second);
    Link(id, fresh);
  }
  it->second = fresh;
}

void ColliderGrid::Remove(ComponentId id) {
  auto it = items_.find(id);
  if (it == items_.end()) return;
  Unlink(id, it->second);
  items_.erase(it);
}

void ColliderGrid::Query(Vector3 min, Vector3 max, std::vector<ComponentId>& out) const {
  out.clear();
  auto consider = [&](ComponentId id) {
    const Item& item = items_.at(id);
    if (Overlaps(min, max, item.min, item.max)) out.push_back(id);
  };
  const Range r = RangeOf(min, max);
  if (r.Cells() > kMaxCellsPerQuery) {
    for (const auto& [id, item] : items_) consider(id);
  } else {
    for (int x = r.x0; x <= r.x1; ++x) {
      for (int y = r.y0; y <= r.y1; ++y) {
        for (int z = r.z0; z <= r.z1; ++z) {
          auto it = cells_.find(Key(x, y, z));
          if (it == cells_.end()) continue;
          for (ComponentId id : it->second) consider(id);
        }
      }
    }
    for (ComponentId id : oversize_) consider(id);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace engine
