#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace content::run {

/// The templates of the run scene: every copy the run makes is built by one of these.
struct RunTemplates {
  /// Twelve regular trains, then three premium ones; index = train index.
  static std::vector<engine::Prefab> Trains();
  /// One crash template per train, in the train's colours.
  static std::vector<engine::Prefab> Blasts();
  /// Obstacle kinds, in the order of the spawning table (0 to 3 are laid with a quarter turn,
  /// the others with a half turn).
  static std::vector<engine::Prefab> Obstacles();
  static std::vector<engine::Prefab> Passengers();
  static std::vector<engine::Prefab> GoldPassengers();
  static engine::Prefab KingPassenger();
  static engine::Prefab Key();
  static engine::Prefab KeyEffect();
  static engine::Prefab Flag();
  /// The invisible part of a straight piece: spawn trigger (child 0), the volume that ends a
  /// curve (child 1) and the one that withdraws a switch offer (child 2).
  static engine::Prefab TrackCollider();
  /// Sleepers and two rails.
  static engine::Prefab TrackModel();
  /// Crossover from the left lane to the right (left) or back (right).
  static engine::Prefab LeftCurvedPath();
  static engine::Prefab RightCurvedPath();

  /// A coin as laid in the scenery: a "Gold" trigger that gives way to an obstacle laid on it.
  static void BuildCoin(engine::GameObject& coin);
  /// A magnet pickup: a "Magnet" trigger that clears obstacles laid over it.
  static void BuildMagnet(engine::GameObject& magnet);

  /// Where the trains stand at the start of a run.
  static constexpr float kTrainStartZ = 0.0f;
  /// Distance between the train's engine and each following carriage.
  static constexpr float kCarriageSpacing = 2.25f;
};

}  // namespace content::run
