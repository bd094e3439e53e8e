#pragma once

namespace content::run {

/// The run scene: railway, scenery, the chosen train, the run's controllers, sounds and pages.
struct GamePlayScene {
  static constexpr const char* kName = "GamePlayScene";
  static constexpr int kBuildIndex = 4;
  /// Pieces laid per lane in one batch. The train crosses a piece every 4 units and a new
  /// batch follows after every 2 pieces or so, so the laid track runs ahead at several times
  /// the train's own speed whatever that speed is; 20 keeps 80 units laid at the start.
  static constexpr int kTracksCreatedAtATime = 20;
  static void Build();
};

}  // namespace content::run
