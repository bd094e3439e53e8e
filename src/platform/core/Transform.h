#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

/// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (localPosition_ == p) return;
    localPosition_ = p;
    Changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    if (localRotation_ == q) return;
    localRotation_ = q;
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    // Setting what is already there moves nothing, so nothing needs to hear of it.
    if (localScale_ == s) return;
    localScale_ = s;
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  /// World space.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// World scale, ignoring shear from rotated non-uniform parents.
  Vector3 lossyScale() const;
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// Changes whenever the world placement may have changed since it was last read, so that
  /// values worked out from it can be kept until then.
  std::uint64_t worldVersion() const { return worldVersion_; }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// The first descendant (depth first) whose object has this name, or null.
  Transform* Find(const std::string& name) const;
  Transform* root();

 private:
  friend class GameObject;
  friend class Engine;
  void Unlink();
  /// Notes that this transform and everything below it moved (for the engine's change list).
  void Changed();
  void MarkChanged(std::uint64_t epoch);
  /// Drops the cached world placement of this transform and of everything below it.
  void InvalidateWorld();
  /// Brings the cached world placement up to date from the parent's.
  void UpdateWorld() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::uint64_t changedEpoch_ = 0;
  // The world placement, kept until this transform or one above it changes: deep hierarchies
  // ask for it many times a frame. A stale transform's whole subtree is stale too.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
  mutable bool worldStale_ = true;
  std::uint64_t worldVersion_ = 0;
};

}  // namespace engine
