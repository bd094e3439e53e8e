#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Adds the facilities every scene relies on (tweens, physics, user-interface presses, sound)
/// to a fresh engine.
void InstallSystems(engine::Engine& engine);

/// Registers every scene of the game by name and build index: the start scene (0), "BaseScene"
/// (1), "MenuScene", "UpgradeScene" and "GamePlayScene"; each applies the stored sound switch
/// as it loads.
void RegisterScenes(engine::Engine& engine);

}  // namespace content
