#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

/// What a run is at: its counters, its flags and the objects it is on. One per run scene, owned
/// by GamePlayManager; every field starts from its default when the scene loads.
struct RunState {
  /// Track segments passed, in 16 bits.
  std::int16_t distanceCount = 0;
  /// Gold of this run, in 16 bits.
  std::int16_t GoldCount = 0;
  std::int32_t passengerCount = 0;
  /// The train moves and taps count.
  bool startGame = false;
  bool levelFailed = false;
  bool levelCompleted = false;
  bool currentRunningOnLeftTrack = true;
  /// A lane switch is offered: the next tap lays a curved piece.
  bool spawnCurvedPath = false;
  bool onCurvedTrack = false;
  bool inBoosterState = false;
  bool inMagnetState = false;
  bool inPauseState = false;
  bool inReviveState = false;
  /// The piece whose spawn trigger the train passed last.
  engine::GameObject* currentHitPath = nullptr;
  engine::GameObject* currentCurvedTrack = nullptr;
  /// The train's index in its lane when it last switched lanes.
  std::int16_t temp = 0;
  engine::GameObject* currentTrain = nullptr;
  engine::GameObject* currentTrainEngine = nullptr;
  /// How fast a magnet pulls coins towards the train.
  float coinsTravelSpeed = 5.0f;
};
