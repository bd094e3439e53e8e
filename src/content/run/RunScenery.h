#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace content::run {

/// The scenery of the run scene: the blocks the run moves ahead, the station the train starts
/// from, the road traffic beside it and the tutorial's markers.
struct RunScenery {
  /// The scenery blocks, each 85 units long from local z -10, with its theme trigger, side
  /// walls, coins and traffic; parked out of sight until the run places them.
  static std::vector<engine::GameObject*> BuildThemes();
  /// Platform, buffer stop and rails under the train's carriages at the start.
  static void BuildStartStation();
  /// Cars shuttling along the road beside the first stretch of railway.
  static void BuildRoadTraffic();
  /// The three markers of the tutorial track (tagged "Tutorial1" to "Tutorial3").
  static std::vector<engine::GameObject*> BuildTutorialMarkers();

  /// z of the three tutorial markers: just past the spawn triggers of pieces 5 and 11, and
  /// the end of the drive.
  static constexpr float kTutorial1Z = 18.25f;
  static constexpr float kTutorial2Z = 42.25f;
  static constexpr float kTutorial3Z = 70.0f;
};

}  // namespace content::run
