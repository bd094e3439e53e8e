#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/math/Vector3.h"

/// One kind of obstacle the run lays on its track: which template it is, where it stands
/// relative to the piece it is laid on, and how it is turned there.
struct ObstacleKind {
  std::string_view templateName;
  /// Added to the piece's position.
  engine::Vector3 offset;
  /// Local Euler angles in degrees.
  engine::Vector3 turn;
};

/// The barrels' pivot lies this far left of the pile, so that the pile itself stands on the lane
/// when they are laid this far left of the lane's centre.
inline constexpr float kBarrelsPivotOffset = 0.42f;

/// Every obstacle kind in pool order: the run draws an index into this table, and the early
/// levels draw only from its first rows. The first four lie with a quarter turn, the rest with
/// a half turn.
inline constexpr ObstacleKind kObstacleKinds[] = {
    {"OilBarrels", {-kBarrelsPivotOffset, 0.2f, 0.0f}, {0.0f, 90.0f, 0.0f}},
    {"RoadBarrier", {0.0f, 0.25f, 0.0f}, {0.0f, 90.0f, 0.0f}},
    {"CratePile", {0.0f, 0.25f, 0.0f}, {0.0f, 90.0f, 0.0f}},
    {"Boulder", {0.0f, 0.45f, 0.0f}, {0.0f, 90.0f, 0.0f}},
    {"Boxcar", {0.0f, -0.1f, 0.0f}, {0.0f, 180.0f, 0.0f}},
    {"ConeWall", {0.0f, -0.1f, 0.0f}, {0.0f, 180.0f, 0.0f}},
    {"FallenTree", {0.0f, -0.1f, 0.0f}, {0.0f, 180.0f, 0.0f}},
    {"HayCart", {0.0f, -0.1f, 0.0f}, {0.0f, 180.0f, 0.0f}},
};

/// The row of an obstacle index; indices past the table stand as its last row does.
inline const ObstacleKind& ObstacleKindAt(int index) {
  constexpr int kLast = static_cast<int>(std::size(kObstacleKinds)) - 1;
  return kObstacleKinds[std::clamp(index, 0, kLast)];
}
