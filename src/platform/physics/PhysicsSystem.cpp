/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies and reports new
 * trigger overlaps. Register gives each of them an entry by component id; SyncCollider then
 * refreshes a collider's exact volume and grid box, and RebuildBody joins a body's solid colliders
 * into one compound shape. FixedStep applies requested moves, reads changed transforms, rebuilds
 * dirty bodies, steps Bullet, writes poses back and finally finds and delivers trigger pairs.
 * Fixed solid volumes join Bullet when a dynamic body comes near, while triggers are tested by
 * their volumes alone.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGrid.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Volume.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

using Pair = std::pair<ComponentId, ComponentId>;

// The upper limit of a box's margin, which is otherwise a tenth of the smallest half extent: a
// half extent of 0.05 gives 0.005, while one of 1 gives 0.04.
constexpr float kBoxMargin = 0.04f;
// Bullet scales the spin by (1 - damping)^dt, so about 5% of it is lost per second.
constexpr float kAngularDamping = 0.05f;
// How far a collider may drift from its recorded place on the body before the body is rebuilt.
// With an exact comparison, rounding in the world poses could force a rebuild whenever the body
// moves.
constexpr float kOffsetTolerance = 1e-4f;
constexpr float kTurnTolerance = 1e-6f;
// Fixed volumes join the simulation while a dynamic body comes within this reach (plus its
// travel over two steps), and leave it this many steps after the last one went.
constexpr float kNearReach = 1.0f;
constexpr std::uint64_t kKeepSteps = 50;
// Boxes touching exactly still count as touching.
constexpr float kQuerySlack = 1e-3f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion::Normalized(q.x(), q.y(), q.z(), q.w()); }
btTransform ToBt(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.size == b.size && a.radius == b.radius;
}

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the tolerance lets
// through about 0.16 degrees.
bool SameTurn(Quaternion a, Quaternion b) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  return std::fabs(dot) >= 1.0f - kTurnTolerance;
}

// The simulation's shape of a volume, sized as the volume is.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& desc, Vector3 scale) {
  const Volume volume = Volume::Of(desc, Vector3::zero(), Quaternion::identity(), scale);
  if (volume.kind == Volume::Kind::Sphere) return std::make_unique<btSphereShape>(volume.radius);
  const btVector3 h = ToBt(volume.half);
  auto box = std::make_unique<btBoxShape>(h);
  // The box's rounded margin lies inside it; thin boxes need a thinner one to keep their size.
  box->setMargin(std::min(kBoxMargin, 0.1f * std::min({h.x(), h.y(), h.z()})));
  return box;
}

// Bullet multiplies forces and impulses by this factor for each axis, so a 0 freezes the axis:
// FreezePositionX alone gives (0, 1, 1).
btVector3 LinearFactor(RigidbodyConstraints c) {
  return {HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  return {HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// The simulation holds a few dozen bodies at a time (the train, obstacles near it, the pieces
// under them): small pools are plenty and keep start-up from filling megabytes, and a pool that
// runs out takes from the heap instead.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// What the physics keeps for one collider, from Register until the collider or its object goes.
// The entry must stay at one address, since bodies point to it and Bullet points to its `object`.
struct PhysicsSystem::ColliderEntry {
  Collider* collider = nullptr;
  ComponentId id = 0;
  // The exact volume in the world, which trigger pairs and queries test; solid volumes also
  // have a shape for the simulation.
  Volume volume;
  btCollisionObject object;
  // Owned here because `object` only points to it; it must not be freed while the object is in the
  // simulation.
  std::unique_ptr<btCollisionShape> shape;
  // The shape and scale seen by the last SyncCollider, which compares against them to notice a
  // resize.
  ColliderShape builtShape;
  Vector3 builtScale;
  bool inWorld = false;    // active, enabled and taking part
  bool simulated = false;  // a fixed solid volume currently in the simulation
  std::uint64_t neededStep = 0;  // the last step a dynamic body came near
  // Keeps the id from entering `moved` twice.
  bool queued = false;     // waits for the next trigger pass
  Vector3 boxMin;          // world bounding box
  Vector3 boxMax;
  // The nearest body taking part, or null for a fixed volume. Changed only by ResolveBody, which
  // keeps the body's `colliders` list in agreement.
  BodyEntry* body = nullptr;
  Vector3 bodyOffset;  // pose relative to the body when its volume was last built
  Quaternion bodyTurn;
  // Kept on both sides: if A lists B, B lists A, so every edit has to touch both entries.
  std::vector<ComponentId> touching;  // trigger partners currently overlapping
};

// What the physics keeps for one rigid body. `inWorld` follows the component being enabled, and
// `body` stays null until the first RebuildBody.
struct PhysicsSystem::BodyEntry {
  Rigidbody* rigidbody = nullptr;
  ComponentId id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> shape;
  // The children of the compound in `shape`. Bullet's compound shape does not own its children, so
  // they are held here for as long as it is in use.
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::vector<ColliderEntry*> colliders;
  bool inWorld = false;
  bool dirty = true;  // its volume or settings need building again
  // Whether the pose below is the one WriteBackBodies last stored. SyncTransforms uses it to tell
  // the simulation's own writes from moves made by game code.
  bool written = false;
  Vector3 writtenPosition;
  Quaternion writtenRotation;
};

// The physics components of one object. A `body` of 0 means none; with several rigid bodies on the
// object, the first one registered is kept.
struct PhysicsSystem::ObjectRecord {
  std::vector<ComponentId> colliders;
  ComponentId body = 0;
};

// The Bullet world and the tables around it. `dynamics` holds pointers to the four members above
// it, so they must stay declared before it: they are then built earlier and destroyed later.
struct PhysicsSystem::World {
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  std::unordered_map<ComponentId, std::unique_ptr<ColliderEntry>> colliders;
  std::unordered_map<ComponentId, std::unique_ptr<BodyEntry>> bodies;
  std::unordered_map<ObjectId, ObjectRecord> objects;
  ColliderGrid grid;
  // Colliders waiting for the next trigger pass. Like the lists below it holds ids and not
  // pointers, so an entry erased in the meantime is simply not found.
  std::vector<ComponentId> moved;
  std::vector<ComponentId> pendingMoves;
  std::vector<ComponentId> simulatedFixed;
  std::uint64_t stepIndex = 0;

  ColliderEntry* Collider(ComponentId id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
  }
  BodyEntry* Body(ComponentId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
  }
  // Ids whose boxes touch the given box, in ascending order. These are only candidates: callers
  // still check the entry, and the exact volume where it matters.
  std::vector<ComponentId> Near(Vector3 min, Vector3 max) const {
    std::vector<ComponentId> found;
    grid.Query(min - Vector3::one() * kQuerySlack, max + Vector3::one() * kQuerySlack, found);
    return found;
  }
};

PhysicsSystem::PhysicsSystem() : PhysicsSystem(Engine::Current()) {}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), world_(std::make_unique<World>()) {
  world_->dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Track pieces never move again once laid: collider volumes live in our own grid and only
  // what moved gets a new box. The simulation holds the rigid bodies and, while a dynamic body
  // is near, the fixed solid volumes around it.
  world_->dynamics.setForceUpdateAllAabbs(false);
  engine_.TrackTransformChanges(true);

  // Objects made before the system was added join now.
  for (GameObject* object : engine_.AllObjects()) {
    for (const auto& component : object->components()) Register(*component);
  }
  // A second pass, because enabling a component looks at bodies on its parents or colliders on its
  // children, and those need their entries first.
  for (GameObject* object : engine_.AllObjects()) {
    for (auto* body : object->GetComponents<Rigidbody>()) {
      if (body->isActiveAndEnabled()) BodyEnabled(*body);
    }
    for (auto* collider : object->GetComponents<Collider>()) {
      if (collider->isActiveAndEnabled()) ColliderEnabled(*collider);
    }
  }
}

// Bullet's world holds raw pointers, so everything is taken out of it before the entries that own
// the objects are freed. With `system_` cleared, a collider that outlives this system makes no
// more calls to it.
PhysicsSystem::~PhysicsSystem() {
  for (auto& [id, entry] : world_->colliders) {
    if (entry->simulated) world_->dynamics.removeCollisionObject(&entry->object);
    entry->collider->system_ = nullptr;
  }
  for (auto& [id, entry] : world_->bodies) {
    if (entry->body && entry->body->isInWorld()) world_->dynamics.removeRigidBody(entry->body.get());
    entry->rigidbody->system_ = nullptr;
  }
}

Vector3 PhysicsSystem::gravity() const { return FromBt(world_->dynamics.getGravity()); }

void PhysicsSystem::SetGravity(Vector3 gravity) {
  world_->dynamics.setGravity(ToBt(gravity));
  // The world only hands the new value to awake bodies; sleeping ones need it too.
  for (auto& [id, entry] : world_->bodies) {
    if (!entry->inWorld) continue;
    if (entry->rigidbody->useGravity() && !entry->rigidbody->isKinematic()) entry->body->setGravity(ToBt(gravity));
    // Wakes the bodies without gravity as well, since what they rest on or touch may start to
    // move.
    entry->body->activate(true);
  }
}

// ---- Components coming and going ----

void PhysicsSystem::OnComponentAdded(Component& component) { Register(component); }

// Creates the entry but leaves it out of the world until the component is enabled. A component
// whose `system_` is already set has its entry and is skipped.
void PhysicsSystem::Register(Component& component) {
  const ObjectId owner = component.gameObject().id();
  if (auto* collider = dynamic_cast<Collider*>(&component)) {
    if (collider->system_) return;
    collider->system_ = this;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = collider;
    entry->id = component.id();
    // This object stands only for a fixed volume; a collider that belongs to a body is simulated
    // through the body's compound shape instead.
    entry->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_->objects[owner].colliders.push_back(entry->id);
    world_->colliders.emplace(entry->id, std::move(entry));
  } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component)) {
    if (rigidbody->system_) return;
    rigidbody->system_ = this;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = rigidbody;
    entry->id = component.id();
    ObjectRecord& record = world_->objects[owner];
    if (record.body == 0) record.body = entry->id;
    world_->bodies.emplace(entry->id, std::move(entry));
  }
}

void PhysicsSystem::OnObjectDestroyed(GameObject& object) {
  auto it = world_->objects.find(object.id());
  if (it == world_->objects.end()) return;
  const ObjectRecord record = std::move(it->second);
  // With the record gone first, NearestBody can no longer find a body on this object while the
  // entries are being taken apart.
  world_->objects.erase(it);
  for (ComponentId id : record.colliders) {
    if (ColliderEntry* entry = world_->Collider(id)) {
      RemoveCollider(*entry);
      // Cleared so that the collider's destructor does not call back for an entry that is gone.
      entry->collider->system_ = nullptr;
      world_->colliders.erase(id);
    }
  }
  // Asks the object for its rigid bodies, because the record names only one of them.
  for (auto* rigidbody : object.GetComponents<Rigidbody>()) {
    if (BodyEntry* entry = world_->Body(rigidbody->id())) {
      RemoveBody(*entry);
      rigidbody->system_ = nullptr;
      world_->bodies.erase(rigidbody->id());
    }
  }
}

void PhysicsSystem::ColliderEnabled(Collider& collider) {
  if (ColliderEntry* entry = world_->Collider(collider.id())) AddCollider(*entry);
}

void PhysicsSystem::ColliderDisabled(Collider& collider) {
  if (ColliderEntry* entry = world_->Collider(collider.id())) RemoveCollider(*entry);
}

void PhysicsSystem::ColliderChanged(Collider& collider) {
  ColliderEntry* entry = world_->Collider(collider.id());
  if (!entry || !entry->inWorld) return;
  // Needed beside SyncCollider's own checks: a solid part that becomes a trigger changes neither
  // its size nor its offset, and would otherwise stay in the body's compound shape.
  if (entry->body) entry->body->dirty = true;
  SyncCollider(*entry);
}

// Called from Collider's destructor, when the derived class is already gone, so nothing on this
// path may call the pure virtual shape(). RemoveCollider keeps to that: it only takes the entry
// out of the lists that refer to it.
void PhysicsSystem::ColliderGone(Collider& collider) {
  ColliderEntry* entry = world_->Collider(collider.id());
  if (!entry) return;
  RemoveCollider(*entry);
  auto it = world_->objects.find(collider.gameObject().id());
  if (it != world_->objects.end()) std::erase(it->second.colliders, collider.id());
  world_->colliders.erase(collider.id());
}

void PhysicsSystem::AddCollider(ColliderEntry& entry) {
  if (entry.inWorld) return;
  // Set before the sync, because ResolveBody gives no body to an entry that is out of the world.
  entry.inWorld = true;
  SyncCollider(entry);
}

void PhysicsSystem::RemoveCollider(ColliderEntry& entry) {
  if (!entry.inWorld) return;
  // Cleared first, so that ResolveBody below settles on no body and takes the entry off the one
  // that held it.
  entry.inWorld = false;
  if (entry.simulated) Unsimulate(entry);
  world_->grid.Remove(entry.id);
  Unlink(entry);
  ResolveBody(entry);
}

// Forgets every overlap of the entry on both sides without any event. A collider that is hidden
// and shown again over the same partner therefore reports a new overlap.
void PhysicsSystem::Unlink(ColliderEntry& entry) {
  for (ComponentId partner : entry.touching) {
    if (ColliderEntry* other = world_->Collider(partner)) std::erase(other->touching, entry.id);
  }
  entry.touching.clear();
}

// Brings an entry up to date with its component: its body, shape, exact volume, grid box and place
// in the trigger queue. Callers make sure that it is in the world. A body that has to change is
// only marked dirty here and rebuilt later.
void PhysicsSystem::SyncCollider(ColliderEntry& entry) {
  ResolveBody(entry);
  const Transform& t = entry.collider->transform();
  const Vector3 scale = t.lossyScale();
  const ColliderShape desc = entry.collider->shape();
  const bool resized = !SameShape(desc, entry.builtShape) || !(scale == entry.builtScale);
  if (resized && entry.body) entry.body->dirty = true;
  entry.builtShape = desc;
  entry.builtScale = scale;
  // Triggers never enter the simulation, so only solid volumes need its shape.
  const bool solid = !entry.collider->isTrigger();
  const bool reshape = solid && (!entry.shape || resized);
  // The object leaves the simulation before its shape is replaced, since Bullet must not hold a
  // shape that is about to be freed. It also leaves when it became a trigger or part of a body. A
  // volume that is still fixed and solid returns once a dynamic body is near.
  if (entry.simulated && (reshape || !FixedSolid(entry))) Unsimulate(entry);
  if (reshape) {
    entry.shape = MakeShape(desc, scale);
    entry.object.setCollisionShape(entry.shape.get());
  }
  const Vector3 position = t.TransformPoint(entry.collider->center());
  const Quaternion rotation = t.rotation();
  entry.volume = Volume::Of(desc, position, rotation, scale);
  entry.volume.Bounds(entry.boxMin, entry.boxMax);
  if (solid) entry.object.setWorldTransform(ToBt(position, rotation));
  world_->grid.Update(entry.id, entry.boxMin, entry.boxMax);
  // The step does not refresh the boxes of sleeping objects here, so a fixed volume that moved
  // needs its Bullet box updated by hand.
  if (entry.simulated) world_->dynamics.updateSingleAabb(&entry.object);
  if (entry.body && !entry.collider->isTrigger()) {
    const Transform& bt = entry.body->rigidbody->transform();
    const Quaternion inverse = bt.rotation().Inverse();
    const Vector3 offset = inverse * (position - bt.position());
    // Compares the place on the body, not in the world. With the body at (10, 0, 0) and the
    // collider at (10, 1, 0), the offset is (0, 1, 0), and it stays so when both move to x = 20;
    // no rebuild is needed. Moving the collider alone gives another offset and marks the body.
    if ((offset - entry.bodyOffset).magnitude() > kOffsetTolerance || !SameTurn(inverse * rotation, entry.bodyTurn)) {
      entry.body->dirty = true;
    }
  }
  // Solid volumes are queued too, because they may have moved into a trigger that stands still.
  if (!entry.queued) {
    entry.queued = true;
    world_->moved.push_back(entry.id);
  }
  ++stats_.syncedColliders;
}

// Searches the object itself and then its parents. A body that is not in the world is passed over,
// so a collider below a disabled body belongs to the next active one further up, or to none.
PhysicsSystem::BodyEntry* PhysicsSystem::NearestBody(const GameObject& object) const {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    auto it = world_->objects.find(t->gameObject().id());
    if (it == world_->objects.end() || it->second.body == 0) continue;
    BodyEntry* body = world_->Body(it->second.body);
    if (body && body->inWorld) return body;
  }
  return nullptr;
}

// Moves the entry from the body that held it to the one that should. Both are marked dirty, as one
// loses a part of its shape and the other gains one.
void PhysicsSystem::ResolveBody(ColliderEntry& entry) {
  BodyEntry* want = entry.inWorld ? NearestBody(entry.collider->gameObject()) : nullptr;
  if (want == entry.body) return;
  if (entry.body) {
    std::erase(entry.body->colliders, &entry);
    entry.body->dirty = true;
  }
  entry.body = want;
  if (want) {
    want->colliders.push_back(&entry);
    want->dirty = true;
  }
}

Rigidbody* PhysicsSystem::AttachedBody(const Collider& collider) const {
  const ColliderEntry* entry = world_->Collider(collider.id());
  if (entry && entry->inWorld) return entry->body ? entry->body->rigidbody : nullptr;
  // An entry out of the world has no resolved body, so the answer comes from the hierarchy.
  const BodyEntry* body = NearestBody(collider.gameObject());
  return body ? body->rigidbody : nullptr;
}

bool PhysicsSystem::FixedSolid(const ColliderEntry& entry) const {
  return entry.inWorld && !entry.body && !entry.collider->isTrigger();
}

void PhysicsSystem::Simulate(ColliderEntry& entry) {
  // A fixed object to the simulation: never integrated and, being asleep, never given a new box
  // unless we move it.
  world_->dynamics.addCollisionObject(&entry.object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
  entry.object.setActivationState(ISLAND_SLEEPING);
  entry.simulated = true;
  world_->simulatedFixed.push_back(entry.id);
}

void PhysicsSystem::Unsimulate(ColliderEntry& entry) {
  world_->dynamics.removeCollisionObject(&entry.object);
  entry.simulated = false;
  std::erase(world_->simulatedFixed, entry.id);
}

// Adds the fixed solid volumes around each dynamic body before the step and drops those no longer
// needed. Kinematic bodies bring in nothing, as fixed volumes do not stop them.
void PhysicsSystem::BringInFixedNearBodies(float dt) {
  const std::uint64_t step = ++world_->stepIndex;
  for (auto& [id, body] : world_->bodies) {
    if (!body->inWorld || body->rigidbody->isKinematic()) continue;
    btVector3 min, max;
    body->body->getAabb(min, max);
    // Covers two steps of travel on each axis: at a speed of 10 and a dt of 0.02 that is 0.4,
    // which with the fixed reach makes 1.4.
    const btVector3 travel = body->body->getLinearVelocity().absolute() * (2.0f * dt);
    const Vector3 reach = FromBt(travel) + Vector3::one() * kNearReach;
    for (ComponentId near : world_->Near(FromBt(min) - reach, FromBt(max) + reach)) {
      ColliderEntry* entry = world_->Collider(near);
      if (!entry || !FixedSolid(*entry)) continue;
      if (!entry->simulated) Simulate(*entry);
      entry->neededStep = step;
    }
  }
  // A copy, because Unsimulate erases from the list itself.
  const std::vector<ComponentId> fixed = world_->simulatedFixed;
  for (ComponentId id : fixed) {
    ColliderEntry* entry = world_->Collider(id);
    // A volume last needed at step 100 stays through step 150 and leaves at 151. The delay keeps
    // volumes at the edge of the reach from joining and leaving over and over.
    if (entry && entry->neededStep + kKeepSteps < step) Unsimulate(*entry);
  }
}

// ---- Rigid bodies ----

void PhysicsSystem::BodyEnabled(Rigidbody& rigidbody) {
  if (BodyEntry* entry = world_->Body(rigidbody.id())) AddBody(*entry);
}

void PhysicsSystem::BodyDisabled(Rigidbody& rigidbody) {
  if (BodyEntry* entry = world_->Body(rigidbody.id())) RemoveBody(*entry);
}

// Rebuilds at once, without waiting for the next step. A body out of the world is skipped, since
// AddBody rebuilds it anyway.
void PhysicsSystem::BodyChanged(Rigidbody& rigidbody) {
  BodyEntry* entry = world_->Body(rigidbody.id());
  if (entry && entry->inWorld) RebuildBody(*entry);
}

void PhysicsSystem::BodyGone(Rigidbody& rigidbody) {
  BodyEntry* entry = world_->Body(rigidbody.id());
  if (!entry) return;
  RemoveBody(*entry);
  auto it = world_->objects.find(rigidbody.gameObject().id());
  // Only the body named in the record clears it; another rigid body on the same object leaves it
  // alone.
  if (it != world_->objects.end() && it->second.body == rigidbody.id()) it->second.body = 0;
  world_->bodies.erase(rigidbody.id());
}

void PhysicsSystem::AddBody(BodyEntry& entry) {
  if (entry.inWorld) return;
  // Must come before the loop: NearestBody considers only bodies in the world, and the colliders
  // below have to find this one. They are then all in `colliders` when RebuildBody makes the
  // shape.
  entry.inWorld = true;
  entry.written = false;
  // Colliders below now move with this body (unless a nearer body holds them).
  for (Collider* collider : entry.rigidbody->gameObject().GetComponentsInChildren<Collider>()) {
    ColliderEntry* c = world_->Collider(collider->id());
    if (c && c->inWorld && NearestBody(collider->gameObject()) != c->body) SyncCollider(*c);
  }
  RebuildBody(entry);
  // Hands over the velocity stored on the component, with frozen axes left at zero.
  entry.body->setLinearVelocity(ToBt(entry.rigidbody->velocity_) * entry.body->getLinearFactor());
  entry.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
}

void PhysicsSystem::RemoveBody(BodyEntry& entry) {
  if (!entry.inWorld) return;
  entry.inWorld = false;
  // A hidden body comes back at rest, as a pooled obstacle should.
  entry.rigidbody->velocity_ = Vector3::zero();
  if (entry.body && entry.body->isInWorld()) world_->dynamics.removeRigidBody(entry.body.get());
  // A copy, because the calls below erase entries from `colliders`. As this body is already out of
  // the world, its colliders pass to the next body above them or become fixed volumes.
  const std::vector<ColliderEntry*> held = entry.colliders;
  for (ColliderEntry* c : held) {
    if (c->inWorld) {
      SyncCollider(*c);
    } else {
      ResolveBody(*c);
    }
  }
  entry.colliders.clear();
}

// Builds the body's shape and settings afresh from its component and colliders, reusing the Bullet
// body if there is one. The body is taken out first and added again at the end, because Bullet
// sorts it by its flags and filter at the moment it is added.
void PhysicsSystem::RebuildBody(BodyEntry& entry) {
  Rigidbody& rb = *entry.rigidbody;
  if (entry.body && entry.body->isInWorld()) world_->dynamics.removeRigidBody(entry.body.get());

  const Transform& t = rb.transform();
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const Quaternion inverse = rotation.Inverse();

  // Sorted by id, so that the order of the parts does not depend on the order in which colliders
  // were enabled.
  std::sort(entry.colliders.begin(), entry.colliders.end(),
            [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
  auto compound = std::make_unique<btCompoundShape>(false);
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  for (ColliderEntry* c : entry.colliders) {
    const Transform& ct = c->collider->transform();
    // The recorded pose is what SyncCollider later measures drift against.
    c->bodyOffset = inverse * (ct.TransformPoint(c->collider->center()) - position);
    c->bodyTurn = inverse * ct.rotation();
    if (c->collider->isTrigger()) continue;
    parts.push_back(MakeShape(c->collider->shape(), ct.lossyScale()));
    // Parts are placed around the object's origin, which Bullet takes as the centre of mass. That
    // is why poses can be copied between transform and body without an offset.
    compound->addChildShape(ToBt(c->bodyOffset, c->bodyTurn), parts.back().get());
  }
  std::unique_ptr<btCollisionShape> shape;
  if (parts.empty()) {
    // Bullet's empty shape touches nothing, so such a body still falls and takes forces but passes
    // through everything.
    shape = std::make_unique<btEmptyShape>();
  } else {
    shape = std::move(compound);
  }

  const bool kinematic = rb.isKinematic();
  // Bullet treats a mass of 0 as immovable. That is right for a kinematic body, while the lower
  // limit keeps a dynamic one from turning static.
  const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (!kinematic) {
    if (parts.empty()) {
      // A body with no solid volume spins like a small ball.
      inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }
  if (!entry.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    entry.body = std::make_unique<btRigidBody>(info);
  } else {
    entry.body->setCollisionShape(shape.get());
    entry.body->setMassProps(mass, inertia);
  }
  // Frees the old shapes, which is possible only now that the body points to the new one.
  entry.shape = std::move(shape);
  entry.parts = std::move(parts);

  btRigidBody& body = *entry.body;
  body.updateInertiaTensor();
  // setMassProps marks a body of mass 0 as static, so both flags are cleared before the kinematic
  // one is set.
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  body.setDamping(0.0f, kAngularDamping);
  body.setLinearFactor(LinearFactor(rb.constraints()));
  body.setAngularFactor(AngularFactor(rb.constraints()));
  // The velocities survive a rebuild, except along axes that are frozen now.
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  const bool gravityOn = rb.useGravity() && !kinematic;
  // The flag stops Bullet from giving the world's gravity to this body, both when the body is
  // added and when the world's gravity changes.
  body.setFlags(gravityOn ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const btTransform pose = ToBt(position, rotation);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  if (kinematic) {
    body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // A kinematic body must not fall asleep, or Bullet would stop following its moves.
    body.forceActivationState(DISABLE_DEACTIVATION);
    world_->dynamics.addRigidBody(&body, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::DefaultFilter);
  } else {
    // Forced, because a plain state change is ignored while deactivation is disabled, as it is on
    // a body that was kinematic until now.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    // Bullet pairs two objects only if each one's mask accepts the other's group. Fixed and
    // kinematic objects accept only the default group, so they meet dynamic bodies but never each
    // other.
    world_->dynamics.addRigidBody(&body, btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::StaticFilter |
                                      btBroadphaseProxy::KinematicFilter);
  }
  // Set by hand, since addRigidBody leaves the old value in place on a body whose gravity has been
  // turned off.
  body.setGravity(gravityOn ? world_->dynamics.getGravity() : btVector3(0.0f, 0.0f, 0.0f));
  entry.dirty = false;
  entry.written = false;
}

// Moves the body to where its transform was put, keeping its shape and velocity.
void PhysicsSystem::PlaceBody(BodyEntry& entry) {
  const Transform& t = entry.rigidbody->transform();
  const btTransform pose = ToBt(t.position(), t.rotation());
  btRigidBody& body = *entry.body;
  body.setWorldTransform(pose);
  // A kinematic body keeps its previous pose for one step, so that it gets a velocity from
  // the move and pushes what it runs into.
  if (!entry.rigidbody->isKinematic()) {
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
  }
  entry.written = false;
  ++stats_.syncedBodies;
}

// Bullet holds the velocity of a body in the world; for one outside it the value stored on the
// component is returned.
Vector3 PhysicsSystem::BodyVelocity(const Rigidbody& rigidbody) const {
  const BodyEntry* entry = world_->Body(rigidbody.id());
  if (!entry || !entry->inWorld) return rigidbody.velocity_;
  return FromBt(entry->body->getLinearVelocity());
}

void PhysicsSystem::SetBodyVelocity(Rigidbody& rigidbody, Vector3 velocity) {
  BodyEntry* entry = world_->Body(rigidbody.id());
  if (!entry || !entry->inWorld || rigidbody.isKinematic()) return;
  entry->body->setLinearVelocity(ToBt(velocity) * entry->body->getLinearFactor());
  // A sleeping body is not moved by the step, so it has to be woken for the new velocity to show.
  entry->body->activate(true);
}

void PhysicsSystem::AddBodyForce(Rigidbody& rigidbody, Vector3 force, ForceMode mode) {
  BodyEntry* entry = world_->Body(rigidbody.id());
  if (!entry || !entry->inWorld || rigidbody.isKinematic()) return;
  btRigidBody& body = *entry->body;
  const btVector3 f = ToBt(force);
  // With a mass of 2, a force of 10 and a dt of 0.02, the speed grows by 0.1 for Force, 0.2 for
  // Acceleration, 5 for Impulse and 10 for VelocityChange. The first two act during the next step,
  // the other two at once.
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body.applyCentralForce(f * rigidbody.mass());
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

// Pushes the body away from a point with a strength that falls in a straight line to zero at the
// radius: a force of 100 with a radius of 5 gives 60 at a distance of 2. A radius of zero or less
// means full strength at any distance.
void PhysicsSystem::AddBodyExplosionForce(Rigidbody& rigidbody, float force, Vector3 position, float radius,
                                          float upwards, ForceMode mode) {
  BodyEntry* entry = world_->Body(rigidbody.id());
  if (!entry || !entry->inWorld || rigidbody.isKinematic()) return;
  const Vector3 centre = FromBt(entry->body->getCenterOfMassPosition());
  const float distance = Vector3::Distance(centre, position);
  if (radius > 0.0f && distance > radius) return;
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // `upwards` lowers the source for the direction only, which lifts the push; the distance above
  // is still measured from the true position.
  Vector3 direction = (centre - (position - Vector3::up() * upwards)).normalized();
  if (direction == Vector3::zero()) direction = Vector3::up();
  AddBodyForce(rigidbody, direction * (force * falloff), mode);
}

void PhysicsSystem::BodyMoveRequested(Rigidbody& rigidbody) { world_->pendingMoves.push_back(rigidbody.id()); }

// Carries out the requested moves through the transforms, so that the SyncTransforms after it
// places bodies and colliders alike. An id queued twice does no harm, as the first round resets
// both requests. A request for a body out of the world is dropped, not kept for later.
void PhysicsSystem::ApplyPendingMoves() {
  std::vector<ComponentId> pending;
  pending.swap(world_->pendingMoves);
  for (ComponentId id : pending) {
    BodyEntry* entry = world_->Body(id);
    if (!entry) continue;
    Rigidbody& rb = *entry->rigidbody;
    if (entry->inWorld) {
      if (rb.pendingPosition_) rb.transform().SetPosition(*rb.pendingPosition_);
      if (rb.pendingRotation_) rb.transform().SetRotation(*rb.pendingRotation_);
    }
    rb.pendingPosition_.reset();
    rb.pendingRotation_.reset();
  }
}

// Copies simulated poses to the transforms. Kinematic bodies are driven by their transforms and
// sleeping ones have not moved, so both are skipped.
void PhysicsSystem::WriteBackBodies() {
  for (auto& [id, entry] : world_->bodies) {
    if (!entry->inWorld || entry->rigidbody->isKinematic() || !entry->body->isActive()) continue;
    const btTransform& pose = entry->body->getWorldTransform();
    Transform& t = entry->rigidbody->transform();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    // Read back what the transform holds, so that our own write is not taken for a move.
    entry->writtenPosition = t.position();
    entry->writtenRotation = t.rotation();
    entry->written = true;
    ++stats_.writtenBodies;
  }
}

int PhysicsSystem::simulatedObjectCount() const { return world_->dynamics.getNumCollisionObjects(); }

// ---- The step ----

void PhysicsSystem::SyncTransforms() {
  for (ObjectId id : engine_.TakeChangedTransforms()) {
    auto it = world_->objects.find(id);
    if (it == world_->objects.end()) continue;
    const ObjectRecord record = it->second;
    if (BodyEntry* body = world_->Body(record.body); body && body->inWorld) {
      const Transform& t = body->rigidbody->transform();
      // A pose equal to the stored one came from the simulation. Placing it again would wake the
      // body after every step, and it could never come to rest.
      if (!body->written || !(t.position() == body->writtenPosition) || !(t.rotation() == body->writtenRotation)) {
        PlaceBody(*body);
      }
    }
    for (ComponentId cid : record.colliders) {
      if (ColliderEntry* c = world_->Collider(cid); c && c->inWorld) SyncCollider(*c);
    }
  }
}

void PhysicsSystem::FixedStep(float dt) {
  stats_ = {};
  ApplyPendingMoves();
  // Comes after the requested moves, which only change transforms, and before the rebuilds,
  // because syncing is what marks bodies dirty. The rebuilt bodies in turn supply the boxes that
  // BringInFixedNearBodies searches around.
  SyncTransforms();
  for (auto& [id, entry] : world_->bodies) {
    if (entry->inWorld && entry->dirty) RebuildBody(*entry);
  }
  BringInFixedNearBodies(dt);
  // With 0 substeps Bullet makes one step of exactly dt, with no time carried over and no
  // interpolation.
  world_->dynamics.stepSimulation(dt, 0);
  WriteBackBodies();
  // The volumes of the bodies that moved follow them before triggers are looked for.
  SyncTransforms();

  std::vector<Pair> began;
  FindTriggerPairs(began);
  // All pairs are known before the first handler runs, so what a handler moves counts for the next
  // step. Sorting by id makes the order of events independent of the order in which colliders were
  // queued.
  std::sort(began.begin(), began.end());
  stats_.triggerEvents = static_cast<int>(began.size());
  for (const Pair& pair : began) Deliver(pair.first, pair.second);
}

// Two colliders can report each other if at least one is a trigger and they do not belong
// together. Sharing a body or an object rules a pair out, and so does one object lying anywhere
// above the other; siblings without a common body may pair.
bool PhysicsSystem::CanPair(const ColliderEntry& a, const ColliderEntry& b) const {
  if (!a.collider->isTrigger() && !b.collider->isTrigger()) return false;
  if (a.body && a.body == b.body) return false;
  const GameObject& oa = a.collider->gameObject();
  const GameObject& ob = b.collider->gameObject();
  if (&oa == &ob) return false;
  for (const Transform* t = oa.transform().parent(); t; t = t->parent()) {
    if (&t->gameObject() == &ob) return false;
  }
  for (const Transform* t = ob.transform().parent(); t; t = t->parent()) {
    if (&t->gameObject() == &oa) return false;
  }
  return true;
}

// Looks only at the colliders synced since the last pass, since an overlap cannot change while
// both sides stay as they are.
void PhysicsSystem::FindTriggerPairs(std::vector<Pair>& began) {
  std::vector<ComponentId> queue;
  queue.swap(world_->moved);
  for (ComponentId id : queue) {
    ColliderEntry* entry = world_->Collider(id);
    if (!entry) continue;
    // Cleared even for an entry out of the world, so that it can be queued again once it returns.
    entry->queued = false;
    if (!entry->inWorld) continue;
    ++stats_.triggerQueries;
    QueryPairs(*entry, began);
  }
}

// Compares the present overlaps of one collider with those remembered. If collider 5 touched 4 and
// 7 and now touches 7 and 9, then 4 is forgotten without an event, 7 stays and only (5, 9) is
// reported.
void PhysicsSystem::QueryPairs(ColliderEntry& entry, std::vector<Pair>& began) {
  std::vector<ComponentId> now;
  for (ComponentId near : world_->Near(entry.boxMin, entry.boxMax)) {
    ColliderEntry* other = world_->Collider(near);
    if (!other || other == &entry || !other->inWorld || !CanPair(entry, *other)) continue;
    // Always test in the same order, so that both sides of a pair agree.
    if (Overlaps(entry.volume, other->volume)) now.push_back(other->id);
  }
  std::sort(now.begin(), now.end());

  // A copy, because the loop erases from `touching`.
  const std::vector<ComponentId> before = entry.touching;
  for (ComponentId partner : before) {
    if (std::binary_search(now.begin(), now.end(), partner)) continue;
    std::erase(entry.touching, partner);
    if (ColliderEntry* other = world_->Collider(partner)) std::erase(other->touching, entry.id);
  }
  for (ComponentId partner : now) {
    if (std::find(entry.touching.begin(), entry.touching.end(), partner) != entry.touching.end()) continue;
    entry.touching.push_back(partner);
    // Entered on both sides at once: if the partner is queued in the same pass, it finds the pair
    // already known and does not report it again. The lookup cannot fail, as `now` was filled from
    // existing entries just above.
    world_->Collider(partner)->touching.push_back(entry.id);
    began.emplace_back(std::min(entry.id, partner), std::max(entry.id, partner));
  }
}

// Asks the component as well as the entry, and returns null unless both say that the collider
// takes part.
PhysicsSystem::ColliderEntry* PhysicsSystem::LiveCollider(ComponentId id) const {
  ColliderEntry* entry = world_->Collider(id);
  return entry && entry->inWorld && entry->collider->isActiveAndEnabled() ? entry : nullptr;
}

// Calls OnTriggerEnter on the components of both objects, and of their bodies' objects, for one
// new pair. The calls are listed by component id first, so handlers can change the component lists
// without disturbing the loop.
void PhysicsSystem::Deliver(ComponentId a, ComponentId b) {
  // Handlers may hide, move or destroy either side, or make new objects: look everything up
  // again before each call.
  struct Call {
    ComponentId target;
    ComponentId other;
  };
  std::vector<Call> calls;
  auto addSide = [&](ComponentId self, ComponentId other) {
    const ColliderEntry* entry = LiveCollider(self);
    if (!entry) return;
    const GameObject& owner = entry->collider->gameObject();
    for (const auto& component : owner.components()) calls.push_back({component->id(), other});
    // The body's object hears about its colliders too, as one thing.
    if (entry->body && &entry->body->rigidbody->gameObject() != &owner) {
      for (const auto& component : entry->body->rigidbody->gameObject().components()) {
        calls.push_back({component->id(), other});
      }
    }
  };
  addSide(a, b);
  addSide(b, a);
  for (const Call& call : calls) {
    // Once either collider is hidden or destroyed, the remaining calls for the pair are dropped.
    if (!LiveCollider(a) || !LiveCollider(b)) return;
    Component* target = engine_.FindComponent(call.target);
    // A component that has gone or been disabled is passed over, while the others still get their
    // call.
    if (!target || !target->isActiveAndEnabled()) continue;
    target->OnTriggerEnter(*LiveCollider(call.other)->collider);
  }
}

// ---- Queries ----

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 center, float radius) {
  // Lets the query see moves made since the last step. This also queues the moved colliders for
  // the trigger pass, but their events wait for the next FixedStep.
  SyncTransforms();
  // A negative radius counts as zero.
  const Volume probe = Volume::Sphere(center, std::max(radius, 0.0f));
  const Vector3 reach = Vector3::one() * probe.radius;
  std::vector<Collider*> out;
  for (ComponentId near : world_->Near(center - reach, center + reach)) {
    ColliderEntry* entry = world_->Collider(near);
    // The grid was asked for the cube around the ball, so volumes near its corners have to be
    // ruled out by the exact test. Results keep the grid's ascending order of ids.
    if (entry && entry->inWorld && Overlaps(probe, entry->volume)) out.push_back(entry->collider);
  }
  return out;
}

}  // namespace engine
