/*
 * Keeps a tree of transforms that store local placement and work out world placement on demand.
 * Local changes go through Changed, which marks the subtree stale and, while the engine tracks
 * changes, adds the ids of the objects in it to the engine's list. World reads go through
 * UpdateWorld, which refreshes the ancestors first, and world setters convert their value to local
 * space through the parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {
namespace {

// An axis with zero scale cannot be undone, so it gives 0 instead of infinity: 6 over 2 is 3, 6
// over 0 is 0.
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  auto d = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

void Transform::UpdateWorld() const {
  if (!worldStale_) return;
  if (parent_) {
    parent_->UpdateWorld();
    // With an unrotated parent at x = 10 with scale 2, a local x of 1 lands at 10 + 2 * 1 = 12;
    // InverseTransformPoint goes back with (12 - 10) / 2 = 1.
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

void Transform::InvalidateWorld() {
  // UpdateWorld refreshes ancestors first, so below a stale transform everything is stale already
  // and the walk can stop. It also means that several changes without a read between them raise
  // the version once.
  if (worldStale_) return;
  worldStale_ = true;
  ++worldVersion_;
  for (Transform* child : children_) child->InvalidateWorld();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse has to be applied on the left.
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return SafeDivide(rotation().Inverse() * (world - position()), lossyScale());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Read before Unlink, while the old parent still determines the world placement.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  Unlink();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
  }
  // Needed even after the setters above: localScale_ was written directly, and with
  // worldPositionStays false no setter ran at all.
  Changed();
  owner_.OnParentChanged();
}

void Transform::Changed() {
  InvalidateWorld();
  Engine& engine = owner_.engine();
  if (engine.tracksTransformChanges()) MarkChanged(engine.transformEpoch_);
}

void Transform::MarkChanged(std::uint64_t epoch) {
  // A transform marked in this epoch has had its whole subtree marked with it.
  if (changedEpoch_ == epoch) return;
  changedEpoch_ = epoch;
  owner_.engine().changedTransforms_.push_back(owner_.id());
  for (Transform* child : children_) child->MarkChanged(epoch);
}

void Transform::Unlink() {
  if (!parent_) return;
  InvalidateWorld();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.insert(s.begin(), this);
}

// A match deep under the first child wins over a direct child that comes later. The transform
// itself is not tested.
Transform* Transform::Find(const std::string& name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = child->Find(name)) return found;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace engine
