/*
 * Lets a model be described along world axes although its object will be turned. The inverse of
 * that turn is worked out once and applied to each offset and rotation, so the object's own
 * rotation cancels it.
 */
#include "content/run/ModelKit.h"

#include "platform/physics/BoxCollider.h"

namespace content::run {

ModelKit::ModelKit(engine::GameObject& object, engine::Quaternion turn) : object_(object), inverse_(turn.Inverse()) {}

// In the world the shape is turned by turn * inverse * extra, which leaves extra alone; size
// therefore stays as given. Each call adds another renderer to the same object and returns the kit
// for chaining.
ModelKit& ModelKit::Part(engine::MeshShape shape, engine::Vector3 size, engine::Vector3 offset, engine::Color color,
                         engine::Quaternion extra, bool emissive) {
  object_.AddComponent<engine::MeshRenderer>(engine::MeshDef{.shape = shape,
                                                              .size = size,
                                                              .offset = inverse_ * offset,
                                                              .rotation = inverse_ * extra,
                                                              .color = color,
                                                              .emissive = emissive});
  return *this;
}

engine::GameObject& ModelKit::Child(const std::string& name, engine::Vector3 offset) {
  engine::GameObject* child = engine::GameObject::Create(name, &object_.transform());
  child->transform().SetLocalPosition(inverse_ * offset);
  child->transform().SetLocalRotation(inverse_);
  return *child;
}

// The size needs no turning, because Child has already lined the new object's axes up with the
// world's.
engine::BoxCollider& ModelKit::TriggerChild(const std::string& name, const std::string& tag, engine::Vector3 size,
                                            engine::Vector3 offset) {
  engine::GameObject& child = Child(name, offset);
  child.SetTag(tag);
  auto* box = child.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return *box;
}

}  // namespace content::run
