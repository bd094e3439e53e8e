#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Engine;
class Rigidbody;
enum class ForceMode;

/// The physics of one engine: colliders, rigid bodies, trigger-enter events and overlap
/// queries. Add it once, when the app is set up (engine.AddSystem<PhysicsSystem>()); game code
/// reaches it through the Physics facade.
///
/// Each physics step brings in what moved since the last step (only objects whose transform
/// changed, so track laid long ago costs nothing), simulates, writes the rigid bodies' poses to
/// their objects, and then tells both objects of every trigger pair that began to overlap
/// (OnTriggerEnter on each active component; a pair enters once until it separates). A pair
/// needs a trigger on at least one side; colliders of one object, of an object and its
/// ancestors, or of one rigid body never pair. Handlers may hide, move, destroy or make objects:
/// each call is checked again first. The system turns the engine's transform-change tracking on
/// and is the one that takes those changes.
class PhysicsSystem : public EngineSystem {
 public:
  /// Work done by the last physics step, for inspection.
  struct StepStats {
    int syncedColliders = 0;  // collider volumes moved into the simulation
    int syncedBodies = 0;     // rigid bodies placed from their objects
    int writtenBodies = 0;    // rigid bodies whose pose went back to their objects
    int triggerQueries = 0;   // colliders looked at for new or ended trigger pairs
    int triggerEvents = 0;    // pairs that began to overlap
  };

  /// On the current engine.
  PhysicsSystem();
  explicit PhysicsSystem(Engine& engine);
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;
  ~PhysicsSystem() override;

  /// World units per second squared; (0, -9.81, 0) by default.
  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);

  /// Every collider taking part whose volume touches the ball, in the order they were added.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius);

  /// Brings moved objects into the simulation now; the step and the queries do this themselves.
  void SyncTransforms();

  const StepStats& lastStepStats() const { return stats_; }
  /// How many objects the simulation walks on every step: the rigid bodies and the fixed solid
  /// volumes near dynamic ones. For inspection.
  int simulatedObjectCount() const;

  void FixedStep(float dt) override;
  void OnComponentAdded(Component& component) override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  friend class Collider;
  friend class Rigidbody;

  struct World;
  struct ColliderEntry;
  struct BodyEntry;
  struct ObjectRecord;

  // Hooks of the components.
  void ColliderEnabled(Collider& collider);
  void ColliderDisabled(Collider& collider);
  void ColliderChanged(Collider& collider);
  void ColliderGone(Collider& collider);
  void BodyEnabled(Rigidbody& body);
  void BodyDisabled(Rigidbody& body);
  void BodyChanged(Rigidbody& body);
  void BodyGone(Rigidbody& body);
  Rigidbody* AttachedBody(const Collider& collider) const;
  Vector3 BodyVelocity(const Rigidbody& body) const;
  void SetBodyVelocity(Rigidbody& body, Vector3 velocity);
  void AddBodyForce(Rigidbody& body, Vector3 force, ForceMode mode);
  void AddBodyExplosionForce(Rigidbody& body, float force, Vector3 position, float radius, float upwards,
                             ForceMode mode);
  void BodyMoveRequested(Rigidbody& body);

  void Register(Component& component);
  void AddCollider(ColliderEntry& entry);
  void RemoveCollider(ColliderEntry& entry);
  void SyncCollider(ColliderEntry& entry);
  void ResolveBody(ColliderEntry& entry);
  bool FixedSolid(const ColliderEntry& entry) const;
  void Simulate(ColliderEntry& entry);
  void Unsimulate(ColliderEntry& entry);
  void BringInFixedNearBodies(float dt);
  void AddBody(BodyEntry& entry);
  void RemoveBody(BodyEntry& entry);
  void RebuildBody(BodyEntry& entry);
  void PlaceBody(BodyEntry& entry);
  void ApplyPendingMoves();
  void WriteBackBodies();
  BodyEntry* NearestBody(const GameObject& object) const;
  void Unlink(ColliderEntry& entry);
  void FindTriggerPairs(std::vector<std::pair<ComponentId, ComponentId>>& began);
  void QueryPairs(ColliderEntry& entry, std::vector<std::pair<ComponentId, ComponentId>>& began);
  bool CanPair(const ColliderEntry& a, const ColliderEntry& b) const;
  void Deliver(ComponentId a, ComponentId b);
  ColliderEntry* LiveCollider(ComponentId id) const;

  Engine& engine_;
  std::unique_ptr<World> world_;
  StepStats stats_;
};

}  // namespace engine
