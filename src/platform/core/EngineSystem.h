#pragma once

namespace engine {

class Component;
class GameObject;

/// A facility that the engine runs at fixed points of each frame (physics, tweens, user
/// interface events, drawing). Systems are owned by the engine and run in the order added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  /// After input is fed, before physics steps and Update (user-interface presses).
  virtual void PreUpdate() {}
  /// Once per physics step, after the components' FixedUpdate (physics and triggers).
  virtual void FixedStep(float /*dt*/) {}
  /// After Update, delayed calls and routines (tweens).
  virtual void Frame() {}
  /// After LateUpdate (drawing).
  virtual void Render() {}
  virtual void OnComponentAdded(Component& /*component*/) {}
  /// Before the object's memory goes; its components still exist.
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  /// When the object becomes active in the hierarchy, after its components heard OnEnable.
  virtual void OnObjectShown(GameObject& /*object*/) {}
};

}  // namespace engine
