/*
 * Looks objects up by name or tag, switches them on and off, and attaches components. Lookups scan
 * the list the current engine returns, so each costs time in proportion to its length. SetActive
 * and re-parenting both lead to RefreshHierarchyState, which keeps the cached activeInHierarchy_
 * flag in step and tells the engine when it flips.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, ObjectId id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* o : Engine::Current().AllObjects()) {
    if (o->activeInHierarchy_ && o->name_ == name) return o;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* o : Engine::Current().AllObjects()) {
    if (o->activeInHierarchy_ && o->tag_ == tag) return o;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : Engine::Current().AllObjects()) {
    if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
  }
  return out;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  RefreshHierarchyState();
}

// The parent's cached flag stands for its whole chain, so a parent must be refreshed before its
// children. An unchanged result ends the walk: under a hidden parent, SetActive(false) alters
// activeSelf_ alone.
void GameObject::RefreshHierarchyState() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Stored before the engine is told, so a handler that asks sees the new state.
  activeInHierarchy_ = now;
  engine_.OnHierarchyActiveChanged(*this);
  // A handler may have re-parented children; walk a copy.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshHierarchyState();
}

void GameObject::OnParentChanged() {
  // An object that loses its parent keeps its present scene number.
  if (Transform* parent = transform_.parent()) SetSceneRecursive(parent->gameObject().scene_);
  RefreshHierarchyState();
}

void GameObject::SetSceneRecursive(int scene) {
  scene_ = scene;
  for (Transform* child : transform_.children()) child->gameObject().SetSceneRecursive(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The reference outlives the move below, since only the pointer changes hands.
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  engine_.OnComponentAttached(c);
}

void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Show(Component* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

void ShowAll(const std::vector<GameObject*>& objects, bool shown) {
  for (GameObject* object : objects) Show(object, shown);
}

}  // namespace engine
