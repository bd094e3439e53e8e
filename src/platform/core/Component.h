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

  /// The first component of type T on the same object (defined in GameObject.h).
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
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  ComponentId id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;
};

}  // namespace engine
