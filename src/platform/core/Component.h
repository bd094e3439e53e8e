#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class PhysicsSystem;
class Transform;

/// Behaviour attached to a game object. The engine calls the hooks:
/// - Awake: once, when the object is made (shown or not), after the whole template or scene
///   it belongs to exists.
/// - OnEnable / OnDisable: each time the component becomes active (object active in the
///   hierarchy and component enabled) or stops being so.
/// - Start: once, before the component's first Update, when it is first active.
/// - FixedUpdate every physics step, Update every frame, LateUpdate after every frame's updates,
///   all only while active.
/// - OnDestroy: when the object is destroyed or its scene unloads.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  ComponentId id() const { return id_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  /// The first component of type T on the same object.
  template <typename T>
  T* GetComponent() const;

  /// Calls fn after delay seconds of scaled time, unless cancelled by name first. Keeps running
  /// while the object is hidden; dropped when the object is destroyed.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  /// As Invoke, then again every rate seconds.
  void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  /// Runs the routine at once up to its first wait. Refused (and logged) when the object is
  /// hidden. The routine ends when the object is hidden or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty bodies note that the hook is not overridden, so the engine stops calling it.
  virtual void FixedUpdate() { phaseUnused_[kFixedPhase] = true; }
  virtual void Update() { phaseUnused_[kUpdatePhase] = true; }
  virtual void LateUpdate() { phaseUnused_[kLatePhase] = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class PhysicsSystem;  // delivers OnTriggerEnter

  GameObject* owner_ = nullptr;
  ComponentId id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;
  static constexpr int kFixedPhase = 0;
  static constexpr int kUpdatePhase = 1;
  static constexpr int kLatePhase = 2;
  static constexpr int kPhases = 3;
  // Per phase: the hook turned out to be the empty default; and the place in the engine's
  // list of components to call in that phase (-1 when not listed).
  bool phaseUnused_[kPhases] = {false, false, false};
  int phaseSlot_[kPhases] = {-1, -1, -1};
  std::size_t listIndex_ = 0;  // place in the engine's list of all components
};

}  // namespace engine

// GetComponent's definition needs the whole GameObject; bring it in after Component is complete
// so that including this header alone is enough to use it.
#include "platform/core/GameObject.h"
