#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/ColliderGrid.h"

using engine::ColliderGrid;
using engine::ComponentId;
using engine::Vector3;
using Ids = std::vector<ComponentId>;

namespace {

Ids Query(const ColliderGrid& grid, Vector3 min, Vector3 max) {
  Ids out;
  grid.Query(min, max, out);
  return out;
}

TEST(ColliderGrid, FindsOverlappingBoxesOnceWhateverTheirSize) {
  ColliderGrid grid;
  grid.Update(1, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});     // a coin
  grid.Update(2, {-0.5f, -0.5f, 3.5f}, {0.5f, 0.5f, 8.5f});      // a piece over two cells
  grid.Update(3, {5, -1, -1000}, {6, 3, 1000});                  // a side wall over many cells
  grid.Update(4, {-0.5f, -0.5f, -40.5f}, {0.5f, 0.5f, -39.5f});  // far behind

  struct Case {
    Vector3 min, max;
    Ids expected;
  } cases[] = {
      {{-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}, {1}},
      {{0.5f, 0, 0}, {1, 1, 1}, {1}},  // touching
      {{-1, -1, 4}, {7, 1, 9}, {2, 3}},
      {{-1, -1, 20}, {1, 1, 21}, {}},
      {{-0.1f, -900, -0.1f}, {0.1f, 900, 0.1f}, {1}},  // from the ground to the sky
      {{-1000, -1000, -1000}, {1000, 1000, 1000}, {1, 2, 3, 4}},  // wider than the grid walks
  };
  for (const Case& c : cases) EXPECT_EQ(Query(grid, c.min, c.max), c.expected);
}

TEST(ColliderGrid, MovedAndRemovedBoxesLeaveTheirOldCells) {
  ColliderGrid grid;
  grid.Update(7, {0, 0, 0}, {1, 1, 1});
  grid.Update(7, {0, 0, 40}, {1, 1, 41});
  EXPECT_EQ(Query(grid, {0, 0, 0}, {1, 1, 1}), Ids{});
  EXPECT_EQ(Query(grid, {0, 0, 40}, {1, 1, 41}), Ids{7});
  grid.Update(7, {-1000, 0, 0}, {1000, 1, 1});  // grows into the always-checked list
  EXPECT_EQ(Query(grid, {500, 0, 0}, {501, 1, 1}), Ids{7});
  grid.Remove(7);
  EXPECT_EQ(Query(grid, {500, 0, 0}, {501, 1, 1}), Ids{});
  EXPECT_EQ(grid.size(), 0u);
}

}  // namespace
