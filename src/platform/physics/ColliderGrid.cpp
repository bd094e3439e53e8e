/*
 * Finds the boxes near a given box by bucketing them into the cubes of a grid. Update gives each
 * id a slot in `items_` and Link enters that slot in every cube the box covers, or in `oversize_`
 * when there are too many; Unlink undoes this from the range stored in the item. Query gathers
 * slots from the cubes and tests the real boxes, so the grid only narrows the choice.
 */
#include "platform/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A box over more cubes than this goes on the always-checked list.
constexpr std::int64_t kMaxCellsPerItem = 64;
// A query over more cubes than this walks every box instead.
constexpr std::int64_t kMaxCellsPerQuery = 4096;
// The largest cell coordinate, 1048575, so that a shifted coordinate fits the 21 bits Key gives
// it.
constexpr int kCoordinateLimit = (1 << 20) - 1;

// Packs three cell coordinates into 63 bits. Adding 2^20 makes each positive: -1048575 becomes 1,
// -1 becomes 1048575 and 1048575 becomes 2097151, the largest 21-bit value.
std::uint64_t Key(int x, int y, int z) {
  auto part = [](int v) { return static_cast<std::uint64_t>(v + kCoordinateLimit + 1) & 0x1FFFFF; };
  return part(x) | (part(y) << 21) | (part(z) << 42);
}

bool Overlaps(Vector3 amin, Vector3 amax, Vector3 bmin, Vector3 bmax) {
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
         bmin.z <= amax.z;
}

}  // namespace

// Rounds down, also below zero: with cubes of 4, a box from -1 to 5 covers cells -1 to 1. The
// clamp comes before the cast, because converting a float too large for an int is undefined.
ColliderGrid::Range ColliderGrid::RangeOf(Vector3 min, Vector3 max) const {
  auto cell = [&](float v) {
    const float c = std::floor(v / cellSize_);
    return static_cast<int>(std::clamp(c, static_cast<float>(-kCoordinateLimit), static_cast<float>(kCoordinateLimit)));
  };
  return {cell(min.x), cell(min.y), cell(min.z), cell(max.x), cell(max.y), cell(max.z)};
}

void ColliderGrid::Widen(const Range& r) {
  // An upper bound below the lower one marks the range as still empty. The range never shrinks
  // again when boxes leave.
  if (occupied_.x1 < occupied_.x0) {
    occupied_ = r;
    return;
  }
  occupied_ = {std::min(occupied_.x0, r.x0), std::min(occupied_.y0, r.y0), std::min(occupied_.z0, r.z0),
               std::max(occupied_.x1, r.x1), std::max(occupied_.y1, r.y1), std::max(occupied_.z1, r.z1)};
}

void ColliderGrid::Link(std::uint32_t slot) {
  const Item& item = items_[slot];
  if (item.oversize) {
    oversize_.push_back(slot);
    return;
  }
  const Range& r = item.range;
  Widen(r);
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int z = r.z0; z <= r.z1; ++z) cells_[Key(x, y, z)].push_back(slot);
    }
  }
}

void ColliderGrid::Unlink(std::uint32_t slot) {
  const Item& item = items_[slot];
  if (item.oversize) {
    std::erase(oversize_, slot);
    return;
  }
  const Range& r = item.range;
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int z = r.z0; z <= r.z1; ++z) {
        auto it = cells_.find(Key(x, y, z));
        if (it == cells_.end()) continue;
        std::erase(it->second, slot);
        if (it->second.empty()) cells_.erase(it);
      }
    }
  }
}

void ColliderGrid::Update(ComponentId id, Vector3 min, Vector3 max) {
  const Range range = RangeOf(min, max);
  const bool oversize = range.Cells() > kMaxCellsPerItem;
  auto [it, added] = slotOf_.try_emplace(id, 0);
  if (added) {
    if (freeSlots_.empty()) {
      it->second = static_cast<std::uint32_t>(items_.size());
      items_.emplace_back();
    } else {
      it->second = freeSlots_.back();
      freeSlots_.pop_back();
    }
  }
  const std::uint32_t slot = it->second;
  Item& item = items_[slot];
  const bool relink = added || !(item.range == range) || item.oversize != oversize;
  // Unlink reads the old range and flag from the item, so it must run before they are overwritten.
  // A box that moves within the same cubes skips both links and only gets new bounds.
  if (relink && !added) Unlink(slot);
  item.id = id;
  item.min = min;
  item.max = max;
  item.range = range;
  item.oversize = oversize;
  item.live = true;
  if (relink) Link(slot);
}

void ColliderGrid::Remove(ComponentId id) {
  auto it = slotOf_.find(id);
  if (it == slotOf_.end()) return;
  const std::uint32_t slot = it->second;
  Unlink(slot);
  items_[slot].live = false;
  freeSlots_.push_back(slot);
  slotOf_.erase(it);
}

void ColliderGrid::Query(Vector3 min, Vector3 max, std::vector<ComponentId>& out) const {
  out.clear();
  // Each query has its own number, starting at 1, so neither a new item's 0 nor a stamp left in a
  // reused slot can match it.
  const std::uint64_t query = ++queries_;
  auto consider = [&](std::uint32_t slot) {
    const Item& item = items_[slot];
    if (item.seen == query) return;
    item.seen = query;
    if (Overlaps(min, max, item.min, item.max)) out.push_back(item.id);
  };
  const Range asked = RangeOf(min, max);
  const Range r{std::max(asked.x0, occupied_.x0), std::max(asked.y0, occupied_.y0), std::max(asked.z0, occupied_.z0),
                std::min(asked.x1, occupied_.x1), std::min(asked.y1, occupied_.y1), std::min(asked.z1, occupied_.z1)};
  const bool empty = r.x1 < r.x0 || r.y1 < r.y0 || r.z1 < r.z0;
  if (!empty && r.Cells() > kMaxCellsPerQuery) {
    // Walking the slots covers the oversize boxes too, which is why only the other branch visits
    // their list.
    for (std::uint32_t slot = 0; slot < items_.size(); ++slot) {
      if (items_[slot].live) consider(slot);
    }
  } else {
    for (int x = r.x0; !empty && x <= r.x1; ++x) {
      for (int y = r.y0; y <= r.y1; ++y) {
        for (int z = r.z0; z <= r.z1; ++z) {
          auto it = cells_.find(Key(x, y, z));
          if (it == cells_.end()) continue;
          for (std::uint32_t slot : it->second) consider(slot);
        }
      }
    }
    for (std::uint32_t slot : oversize_) consider(slot);
  }
  std::sort(out.begin(), out.end());
}

}  // namespace engine
