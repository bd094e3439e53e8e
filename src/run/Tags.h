#pragma once

/// The tags of what a run's train can touch. Templates and scenery set them, the train's
/// trigger handling and the run's clean-up components compare them; both read them here.
namespace tag {

inline constexpr const char* SpawnCollider = "SpawnCollider";
inline constexpr const char* CurvedSpawnCollider = "CurvedSpawnCollider";
inline constexpr const char* DoNotSpawnCollider = "DoNotSpawnCollider";
inline constexpr const char* CurvedDoNotSpawnCollider = "CurvedDoNotSpawnCollider";
inline constexpr const char* Gold = "Gold";
inline constexpr const char* GoldPassenger = "GoldPassenger";
inline constexpr const char* Passenger = "Passenger";
/// The king passenger, whose pickup starts the booster.
inline constexpr const char* Booster = "Booster";
inline constexpr const char* Magnet = "Magnet";
inline constexpr const char* Key = "Key";
inline constexpr const char* ThemeSpawner = "ThemeSpawner";
/// Every obstacle on the track.
inline constexpr const char* Barracades = "Barracades";
inline constexpr const char* SideWalls = "SideWalls";
inline constexpr const char* Tutorial1 = "Tutorial1";
inline constexpr const char* Tutorial2 = "Tutorial2";
inline constexpr const char* Tutorial3 = "Tutorial3";

}  // namespace tag
