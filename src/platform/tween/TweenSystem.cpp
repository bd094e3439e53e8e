/*
 * Runs tweens from start to completion, writing their values to an object's transform or to a
 * callback. Start adds a tween; Frame advances the list in start order, parks tweens of hidden
 * objects and sweeps out finished ones, and OnObjectShown brings parked ones back. The main list
 * stays sorted by id, on which both Find's binary search and the rule that the later tween writes
 * last depend. Callbacks run in the middle of the pass, so new and returning tweens wait in side
 * lists meanwhile.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// Frame times are floats: 15 frames of 1/60 s should finish a 0.25 s tween, not stop a hair short.
constexpr double kEpsilon = 1e-6;
// A parent axis this close to a world axis counts as lying along it.
constexpr float kStraight = 1e-6f;
constexpr unsigned kAllAxes = static_cast<unsigned>(Axes::all);

float& Coord(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float Coord(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

bool Drives(unsigned axes, int axis) { return (axes & (1u << axis)) != 0; }

// Builds the mask that Drives reads, with x as 1, y as 2 and z as 4: {3, 0, -2} gives 5.
unsigned NonZeroAxes(Vector3 v) {
  return (v.x != 0.0f ? 1u : 0u) | (v.y != 0.0f ? 2u : 0u) | (v.z != 0.0f ? 4u : 0u);
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// As the transform's own inverse does: a zero scale maps everything onto zero.
float Inverse(float s) { return s != 0.0f ? 1.0f / s : 0.0f; }

const Vector3 kUnit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

// ---- The parent's space ----

bool TweenSystem::ParentSpace::Fits(const Transform& object) const {
  // The pointers are compared first, so the remembered parent is only dereferenced when it is the
  // object's present one. Without a parent there is no version to check.
  return taken && parent == object.parent() && (!parent || parent->worldVersion() == version);
}

void TweenSystem::ParentSpace::Take(const Transform& object) {
  taken = true;
  parent = object.parent();
  Vector3 scale = Vector3::one();
  Quaternion turn;
  origin = Vector3::zero();
  if (parent) {
    origin = parent->position();
    turn = parent->rotation();
    scale = parent->lossyScale();
    version = parent->worldVersion();
  }
  straight = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3 direction = parent ? turn * kUnit[axis] : kUnit[axis];
    const float length = Coord(scale, axis);
    // column carries a local step to the world and row carries it back by dot product, which works
    // because the directions are at right angles. With a length of 2, a local 3 becomes 6 along
    // the direction, and 6 × 1/2 gives 3 again.
    column[axis] = direction * length;
    row[axis] = direction * Inverse(length);
    const float own = Coord(direction, axis);
    // Straight means next to nothing on the other two world axes. A quarter turn about z leaves
    // only z straight, since local x then points along world y.
    const bool alone = std::fabs(Coord(direction, (axis + 1) % 3)) <= kStraight &&
                       std::fabs(Coord(direction, (axis + 2) % 3)) <= kStraight;
    if (alone) {
      straight |= 1u << axis;
      // The sign covers a flipped axis: a half turn about z with scale 2 gives local x an along of
      // -2.
      along[axis] = (own < 0.0f ? -1.0f : 1.0f) * length;
    }
  }
}

Vector3 TweenSystem::ParentSpace::World(Vector3 local) const {
  return origin + column[0] * local.x + column[1] * local.y + column[2] * local.z;
}

Vector3 TweenSystem::ParentSpace::Local(Vector3 world) const {
  const Vector3 d = world - origin;
  return {Dot(row[0], d), Dot(row[1], d), Dot(row[2], d)};
}

// ---- Reading and writing the driven property ----

Vector3 TweenSystem::Read(Running& tween, GameObject& object) {
  Transform& t = object.transform();
  const Spec& spec = tween.spec;
  switch (spec.property) {
    case Property::position:
      if (spec.isLocal) return t.localPosition();
      if (!tween.space.Fits(t)) tween.space.Take(t);
      return tween.space.World(t.localPosition());
    case Property::scale: return t.localScale();
    case Property::rotation: return spec.isLocal ? t.localEulerAngles() : t.eulerAngles();
    case Property::value: break;
  }
  return {};
}

// Position and scale keep the components the tween does not drive as they are now; a rotation
// is written whole from Euler angles whose other components hold their start values. A world
// move along axes that the parent leaves straight only touches those local components.
void TweenSystem::Write(Running& tween, GameObject& object, Vector3 value) {
  Transform& t = object.transform();
  const Spec& spec = tween.spec;
  const unsigned axes = tween.axes;
  if (spec.property == Property::rotation) {
    if (spec.isLocal) {
      t.SetLocalEulerAngles(value);
    } else {
      t.SetEulerAngles(value);
    }
    return;
  }
  if (spec.property == Property::scale || spec.isLocal) {
    Vector3 merged = spec.property == Property::scale ? t.localScale() : t.localPosition();
    for (int axis = 0; axis < 3; ++axis) {
      if (Drives(axes, axis)) Coord(merged, axis) = Coord(value, axis);
    }
    if (spec.property == Property::scale) {
      t.SetLocalScale(merged);
    } else {
      t.SetLocalPosition(merged);
    }
    return;
  }
  ParentSpace& space = tween.space;
  if (!space.Fits(t)) space.Take(t);
  Vector3 local = t.localPosition();
  // Each driven world component depends on one local component alone here, so the others stay
  // untouched. With origin x 4 and along -2, a world x of 10 becomes (10 - 4) × -0.5 = -3.
  if ((axes & ~space.straight) == 0) {
    for (int axis = 0; axis < 3; ++axis) {
      if (!Drives(axes, axis)) continue;
      Coord(local, axis) = (Coord(value, axis) - Coord(space.origin, axis)) * Inverse(space.along[axis]);
    }
  } else {
    // In a turned parent one world axis can mix several local ones, so the undriven world
    // components are worked out from the present position and converted back together with the
    // driven ones.
    Vector3 world = axes == kAllAxes ? value : space.World(local);
    for (int axis = 0; axis < 3; ++axis) {
      if (Drives(axes, axis)) Coord(world, axis) = Coord(value, axis);
    }
    local = space.Local(world);
  }
  t.SetLocalPosition(local);
}

// ---- Starting, stopping, looking up ----

TweenHandle TweenSystem::Start(GameObject& object, Spec spec) {
  Running tween;
  tween.id = nextId_++;
  tween.object = object.id();
  tween.target = &object;
  tween.delayLeft = std::max(0.0f, spec.delay);
  tween.createdFrame = Time::frameCount();
  switch (spec.motion) {
    case Motion::to:
    case Motion::from: tween.axes = static_cast<unsigned>(spec.axes); break;
    case Motion::by:
    case Motion::punch:
    case Motion::shake: tween.axes = NonZeroAxes(spec.value); break;
    case Motion::range: tween.axes = 1u; break;
  }
  tween.spec = std::move(spec);
  if (tween.spec.motion == Motion::range) {
    tween.from = {tween.spec.rangeFrom, 0, 0};
    tween.to = {tween.spec.value.x, 0, 0};
  } else if (tween.spec.motion == Motion::from) {
    // The present value becomes the end, so it must be read before Write replaces it. The other
    // object motions read theirs in Begin, after the delay.
    tween.to = Read(tween, object);
    tween.from = tween.to;
    for (int axis = 0; axis < 3; ++axis) {
      if (Drives(tween.axes, axis)) Coord(tween.from, axis) = Coord(tween.spec.value, axis);
    }
    Write(tween, object, tween.from);
  }
  // The id is saved before the tween is moved away. During a pass the tween goes to started_,
  // because growing tweens_ could reallocate it under the reference Frame holds.
  const TweenHandle handle{tween.id};
  ++perObject_[tween.object];
  (inPass_ ? started_ : tweens_).push_back(std::move(tween));
  return handle;
}

TweenSystem::Running* TweenSystem::Find(std::uint64_t id) {
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const Running& tween, std::uint64_t key) { return tween.id < key; });
  // A place left empty by a tween parked during this pass is not the tween.
  if (it != tweens_.end() && it->id == id && it->target) return &*it;
  for (auto* list : {&started_, &returning_, &parked_}) {
    for (Running& tween : *list) {
      if (tween.id == id) return &tween;
    }
  }
  return nullptr;
}

const TweenSystem::Running* TweenSystem::Find(std::uint64_t id) const {
  return const_cast<TweenSystem*>(this)->Find(id);
}

// Only marks the tween, which stops it at once for IsRunning. Frame sweeps it out later; a parked
// one keeps its mark until it leaves parked_.
void TweenSystem::Cancel(TweenHandle handle) {
  if (Running* tween = Find(handle.id)) tween->done = true;
}

void TweenSystem::CancelAll(ObjectId object) {
  if (!perObject_.contains(object)) return;
  for (auto* list : {&tweens_, &started_, &returning_}) {
    for (Running& tween : *list) {
      if (tween.object == object) tween.done = true;
    }
  }
  // Frame's sweep does not reach parked tweens, so they are removed and uncounted right here;
  // those marked above are uncounted by the sweep.
  std::vector<Running> dropped;
  Unpark(object, dropped);
  for (const Running& tween : dropped) Forget(tween);
}

// Must run once per tween, when it leaves for good. A second call would lower the count too early
// and let CancelAll return while the object still has tweens.
void TweenSystem::Forget(const Running& tween) {
  auto it = perObject_.find(tween.object);
  if (it != perObject_.end() && --it->second == 0) perObject_.erase(it);
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
  const Running* tween = Find(handle.id);
  return tween && !tween->done;
}

std::size_t TweenSystem::runningCount() const {
  std::size_t count = 0;
  for (const auto* list : {&tweens_, &started_, &returning_, &parked_}) {
    count += static_cast<std::size_t>(
        std::count_if(list->begin(), list->end(), [](const Running& tween) { return !tween.done; }));
  }
  return count;
}

// ---- Hidden objects ----

void TweenSystem::Park(Running& tween) {
  // The move comes before the marks, so the parked tween keeps its target, elapsed time and
  // remaining delay and later resumes from there. The emptied place keeps its id, so the list
  // stays sorted for Find.
  ++parkedPerObject_[tween.object];
  parked_.push_back(std::move(tween));
  // Its place in the frame's list is empty now.
  tween.done = true;
  tween.target = nullptr;
}

// Moves the object's parked tweens, in the order they were started, to the end of into.
void TweenSystem::Unpark(ObjectId object, std::vector<Running>& into) {
  auto count = parkedPerObject_.find(object);
  if (count == parkedPerObject_.end()) return;
  parkedPerObject_.erase(count);
  const auto first = std::stable_partition(parked_.begin(), parked_.end(),
                                           [&](const Running& tween) { return !(tween.object == object); });
  for (auto it = first; it != parked_.end(); ++it) into.push_back(std::move(*it));
  parked_.erase(first, parked_.end());
}

void TweenSystem::OnObjectShown(GameObject& object) {
  if (parkedPerObject_.empty()) return;
  Unpark(object.id(), returning_);
  if (!inPass_) MergeReturning();
}

// Frame tests done before it follows target, so marked tweens no longer touch the destroyed
// object.
void TweenSystem::OnObjectDestroyed(GameObject& object) { CancelAll(object.id()); }

// Tweens back from parking take their place by start order again, so that of two tweens on
// one property the one started later still writes last.
void TweenSystem::MergeReturning() {
  if (returning_.empty()) return;
  std::sort(returning_.begin(), returning_.end(), [](const Running& a, const Running& b) { return a.id < b.id; });
  // Taken before the append, as it marks where the second sorted run begins. Ids 3 and 8 with 5
  // returning become 3, 5, 8.
  const auto middle = static_cast<std::ptrdiff_t>(tweens_.size());
  for (Running& tween : returning_) tweens_.push_back(std::move(tween));
  returning_.clear();
  std::inplace_merge(tweens_.begin(), tweens_.begin() + middle, tweens_.end(),
                     [](const Running& a, const Running& b) { return a.id < b.id; });
}

// ---- The frame ----

void TweenSystem::Frame() {
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  const long frame = Time::frameCount();
  // Callbacks may start tweens, show objects or cancel tweens; the first two wait beside the
  // list until the pass is over, the last only marks, so nothing moves under the pass.
  inPass_ = true;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Running& tween = tweens_[i];
    // done has to be tested before target is used, because an emptied place has a null target.
    if (tween.done || tween.createdFrame == frame) continue;
    GameObject& object = *tween.target;
    if (object.destroyed()) {
      tween.done = true;
      continue;
    }
    if (!object.activeInHierarchy()) {
      Park(tween);
      continue;
    }
    Advance(tween, object, tween.spec.ignoreTimeScale ? unscaled : scaled);
  }
  inPass_ = false;
  // Sweeping must precede the merge: a tween parked and shown again within this pass has its id
  // both in its emptied place and in returning_.
  std::erase_if(tweens_, [this](const Running& tween) {
    // A parked tween left its place empty and is still counted where it waits.
    if (tween.done && tween.target) Forget(tween);
    return tween.done;
  });
  for (Running& tween : started_) tweens_.push_back(std::move(tween));
  started_.clear();
  MergeReturning();
}

void TweenSystem::Advance(Running& tween, GameObject& object, double dt) {
  // While time stands still nothing happens at all: even a zero-length tween waits, and no
  // callback runs.
  if (dt <= 0.0) return;
  if (tween.delayLeft > 0.0) {
    tween.delayLeft -= dt;
    if (tween.delayLeft > kEpsilon) return;
    // What the frame has beyond the delay goes to the motion: 0.1 s of delay left and a frame of
    // 0.25 s give it 0.15 s.
    dt = std::max(0.0, -tween.delayLeft);
    tween.delayLeft = 0.0;
  }
  if (!tween.started) {
    Begin(tween, object);
    tween.started = true;
  }
  const double time = tween.spec.time;
  if (time <= 0.0) {
    Finish(tween, object);
    return;
  }
  tween.elapsed += dt;
  if (tween.spec.loop == LoopType::none) {
    if (tween.elapsed + kEpsilon >= time) {
      Finish(tween, object);
      return;
    }
  } else if (tween.elapsed >= time) {
    // A long frame may cover several passes. With time 0.5 and elapsed 1.2, two passes come off,
    // 0.2 remains and the direction holds. With elapsed 0.7, one comes off, ping-pong turns round
    // and progress becomes 1 - 0.4 = 0.6.
    const double passes = std::floor(tween.elapsed / time);
    tween.elapsed -= passes * time;
    if (tween.spec.loop == LoopType::pingPong && std::fmod(passes, 2.0) != 0.0) {
      tween.backward = !tween.backward;
    }
  }
  float progress = static_cast<float>(tween.elapsed / time);
  if (tween.backward) progress = 1.0f - progress;
  Apply(tween, object, progress);
  if (tween.spec.onUpdate) tween.spec.onUpdate();
}

void TweenSystem::Begin(Running& tween, GameObject& object) {
  const Spec& spec = tween.spec;
  switch (spec.motion) {
    case Motion::to:
      tween.from = Read(tween, object);
      // Undriven components are equal at both ends, which a rotation needs because Write sets all
      // three angles.
      tween.to = tween.from;
      for (int axis = 0; axis < 3; ++axis) {
        if (Drives(tween.axes, axis)) Coord(tween.to, axis) = Coord(spec.value, axis);
      }
      break;
    case Motion::by:
      tween.from = Read(tween, object);
      tween.to = tween.from + spec.value;
      break;
    case Motion::punch:
    case Motion::shake:
      tween.from = Read(tween, object);
      // Here to holds the size of the swing, not an end value; Apply adds its share to from, and
      // Finish returns to from.
      tween.to = spec.value;
      break;
    case Motion::from:
    case Motion::range: break;
  }
}

void TweenSystem::Apply(Running& tween, GameObject& object, float progress) {
  const Spec& spec = tween.spec;
  // Punch and shake run along their own envelope; the ease only warps the progress along it.
  const float warped = std::clamp(Ease(spec.ease, 0.0f, 1.0f, progress), 0.0f, 1.0f);
  Vector3 value = tween.from;
  for (int axis = 0; axis < 3; ++axis) {
    if (!Drives(tween.axes, axis)) continue;
    const float from = Coord(tween.from, axis);
    const float to = Coord(tween.to, axis);
    float& out = Coord(value, axis);
    switch (spec.motion) {
      case Motion::to:
      case Motion::by:
      case Motion::from:
      case Motion::range: out = Ease(spec.ease, from, to, progress); break;
      // With an amount of 10 and warped at 0.075 the curve gives 2^-0.75 × sin(pi / 2), about
      // 0.59, so the object is about 5.9 off.
      case Motion::punch: out = from + Ease(EaseType::punch, 0.0f, to, warped); break;
      // Each driven axis draws its own number, and the reach shrinks with warped: an amount of 10
      // at 0.75 leaves at most 2.5 either way. Without the clamp above, a curve that overshoots 1
      // would make the reach grow again.
      case Motion::shake: out = from + to * Random::Range(-1.0f, 1.0f) * (1.0f - warped); break;
    }
  }
  if (spec.property == Property::value) {
    if (spec.onValue) spec.onValue(value.x);
  } else {
    Write(tween, object, value);
  }
}

void TweenSystem::Finish(Running& tween, GameObject& object) {
  const bool returns = tween.spec.motion == Motion::punch || tween.spec.motion == Motion::shake;
  // Uses the stored ends, not the ease, so the final value is exact and a zero-length tween never
  // divides by its time.
  const Vector3 end = returns ? tween.from : tween.to;
  if (tween.spec.property == Property::value) {
    if (tween.spec.onValue) tween.spec.onValue(end.x);
  } else {
    Write(tween, object, end);
  }
  if (tween.spec.onUpdate) tween.spec.onUpdate();
  // Set before the completion call, so IsRunning is already false for this tween inside it.
  tween.done = true;
  // Moved out: the call may start tweens or cancel this one.
  const std::function<void()> onComplete = std::move(tween.spec.onComplete);
  if (onComplete) onComplete();
}

}  // namespace engine
