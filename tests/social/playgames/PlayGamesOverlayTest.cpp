/*
 * Checks that the close button's cross has the same centre as the button, one frame after the page
 * is shown.
 */
#include "social/playgames/PlayGamesOverlay.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/TestSupport.h"

namespace {

engine::Vector3 Centre(const char* name) {
  const auto corners = engine::GameObject::Find(name)->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre whatever the size or
  // pivot.
  return (corners[0] + corners[2]) * 0.5f;
}

TEST(PlayGamesOverlay, TheCloseButtonsCrossSitsOnTheButton) {
  testing_support::SteppedEngine steps;
  PlayGamesOverlay overlay;
  overlay.Show("Leaderboards", {"1. Player ann   13"});
  steps.Frames(1);
  const engine::Vector3 button = Centre("PlayGamesCloseButton");
  const engine::Vector3 cross = Centre("PlayGamesCloseLabel");
  EXPECT_FLOAT_EQ(cross.x, button.x);
  EXPECT_FLOAT_EQ(cross.y, button.y);
}

}  // namespace
