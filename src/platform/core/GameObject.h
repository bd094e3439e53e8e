#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Transform.h"

namespace engine {

class Engine;

/// A named, tagged node of a scene with a transform and components. Made by Create or
/// Instantiate; owned by the engine; ended by Destroy (at the end of the frame).
class GameObject {
 public:
  GameObject(Engine& engine, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  /// A new, active object in the active scene (or under parent, in the parent's scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  /// The first active object with this name, or null.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  /// Every active object with this tag, in creation order.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  ObjectId id() const { return id_; }
  Engine& engine() const { return engine_; }
  int scene() const { return scene_; }
  bool destroyed() const { return destroyed_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object; components below it hear OnEnable or OnDisable as their
  /// activeInHierarchy changes, parents before children.
  void SetActive(bool active);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  /// Depth first from this object; hidden objects only when includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) {
      child->gameObject().CollectInChildren(out, includeInactive);
    }
  }

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshHierarchyState();
  void SetSceneRecursive(int scene);

  Engine& engine_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int scene_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

/// Shows or hides object; nothing for null, so that a page may leave out any of its parts.
void Show(GameObject* object, bool shown);
/// Shows or hides the object that component sits on; nothing for null.
void Show(Component* component, bool shown);
/// Show for every object of the list; null entries are skipped.
void ShowAll(const std::vector<GameObject*>& objects, bool shown);

}  // namespace engine
