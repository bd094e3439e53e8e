/*
 * Turns the option structs that game code fills in into the one Spec that the engine's TweenSystem
 * runs. A motion call goes through SpecOf, which copies the common fields, and then Launch, which
 * finds the system through the target object, applies reduced motion and starts the tween. Nothing
 * is kept here: running tweens and the reduced-motion switch live in the system. Starting a tween
 * or setting the switch creates that system if the engine has none, while cancelling and querying
 * only look for it.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace engine {
namespace {

using Property = TweenSystem::Property;
using Motion = TweenSystem::Motion;

TweenSystem& SystemOf(Engine& engine) {
  if (TweenSystem* system = engine.GetSystem<TweenSystem>()) return *system;
  return engine.AddSystem<TweenSystem>();
}

// With reduced motion: false when the tween is not to start at all; otherwise it may have
// lost its time and delay, so that it jumps to its end in the next frame (a punch or a shake
// ends where it began).
bool Calm(TweenSystem::Spec& spec, bool decoration) {
  // Tested first, so a value tween keeps its time, delay and loop.
  if (spec.property == Property::value) return true;
  // This comes before the loop test, so a looping punch or looping decoration still starts. With a
  // time of zero TweenSystem finishes it whatever its loop, and its completion call still runs.
  if (spec.motion == Motion::punch || spec.motion == Motion::shake || decoration) {
    spec.time = 0.0f;
    spec.delay = 0.0f;
    return true;
  }
  // Plain motions are left: a one-shot MoveTo runs at full length, a looping one is refused.
  return spec.loop == LoopType::none;
}

// Returns an empty handle when there is no object or Calm refuses the tween; the spec is then
// dropped and none of its callbacks run.
TweenHandle Launch(TweenTarget target, TweenSystem::Spec spec, bool decoration = false) {
  GameObject* object = target.object();
  if (!object) {
    Debug::LogError("Tween: no object to tween");
    return {};
  }
  TweenSystem& system = SystemOf(object->engine());
  if (system.reducedMotion() && !Calm(spec, decoration)) return {};
  return system.Start(*object, std::move(spec));
}

// Takes def by reference to move its callbacks out. The callers own their def by value and read
// only decoration beside this call, which stays untouched.
template <typename Def>
TweenSystem::Spec SpecOf(Property property, Motion motion, Vector3 value, Def& def) {
  TweenSystem::Spec spec;
  spec.property = property;
  spec.motion = motion;
  spec.value = value;
  // By and Amount have no axes field; for their motions TweenSystem::Start derives the axes from
  // the non-zero components of value.
  if constexpr (requires { def.axes; }) spec.axes = def.axes;
  spec.time = def.time;
  spec.delay = def.delay;
  spec.ease = def.ease;
  spec.loop = def.loop;
  spec.isLocal = def.isLocal;
  spec.ignoreTimeScale = def.ignoreTimeScale;
  spec.onUpdate = std::move(def.onUpdate);
  spec.onComplete = std::move(def.onComplete);
  return spec;
}

}  // namespace

TweenHandle Tween::MoveTo(TweenTarget target, To def) {
  return Launch(target, SpecOf(Property::position, Motion::to, def.to, def), def.decoration);
}

TweenHandle Tween::MoveBy(TweenTarget target, By def) {
  return Launch(target, SpecOf(Property::position, Motion::by, def.by, def));
}

// Unless the tween is refused, the object already stands at def.from when this returns, because
// Start writes the start value itself.
TweenHandle Tween::MoveFrom(TweenTarget target, From def) {
  return Launch(target, SpecOf(Property::position, Motion::from, def.from, def), def.decoration);
}

TweenHandle Tween::ScaleTo(TweenTarget target, To def) {
  return Launch(target, SpecOf(Property::scale, Motion::to, def.to, def), def.decoration);
}

TweenHandle Tween::ScaleFrom(TweenTarget target, From def) {
  return Launch(target, SpecOf(Property::scale, Motion::from, def.from, def), def.decoration);
}

TweenHandle Tween::RotateTo(TweenTarget target, To def) {
  return Launch(target, SpecOf(Property::rotation, Motion::to, def.to, def), def.decoration);
}

TweenHandle Tween::RotateBy(TweenTarget target, By def) {
  return Launch(target, SpecOf(Property::rotation, Motion::by, def.by, def));
}

// Fills the spec by hand because Range has another shape: its ends are plain floats, carried in
// value.x and rangeFrom, and its onUpdate takes the number, so it becomes onValue.
TweenHandle Tween::Value(TweenTarget owner, Range def) {
  TweenSystem::Spec spec;
  spec.property = Property::value;
  spec.motion = Motion::range;
  spec.value = {def.to, 0, 0};
  spec.rangeFrom = def.from;
  spec.time = def.time;
  spec.delay = def.delay;
  spec.ease = def.ease;
  spec.loop = def.loop;
  spec.ignoreTimeScale = def.ignoreTimeScale;
  spec.onValue = std::move(def.onUpdate);
  spec.onComplete = std::move(def.onComplete);
  return Launch(owner, std::move(spec));
}

TweenHandle Tween::PunchPosition(TweenTarget target, Amount def) {
  return Launch(target, SpecOf(Property::position, Motion::punch, def.amount, def));
}

TweenHandle Tween::PunchScale(TweenTarget target, Amount def) {
  return Launch(target, SpecOf(Property::scale, Motion::punch, def.amount, def));
}

TweenHandle Tween::PunchRotation(TweenTarget target, Amount def) {
  return Launch(target, SpecOf(Property::rotation, Motion::punch, def.amount, def));
}

TweenHandle Tween::ShakePosition(TweenTarget target, Amount def) {
  return Launch(target, SpecOf(Property::position, Motion::shake, def.amount, def));
}

TweenHandle Tween::ShakeScale(TweenTarget target, Amount def) {
  return Launch(target, SpecOf(Property::scale, Motion::shake, def.amount, def));
}

TweenHandle Tween::ShakeRotation(TweenTarget target, Amount def) {
  return Launch(target, SpecOf(Property::rotation, Motion::shake, def.amount, def));
}

// Looks the handle up in the current engine, whereas CancelAll asks the engine of the object
// itself.
void Tween::Cancel(TweenHandle handle) {
  if (!handle.valid()) return;
  if (Engine* engine = Engine::TryCurrent()) {
    if (TweenSystem* system = engine->GetSystem<TweenSystem>()) system->Cancel(handle);
  }
}

void Tween::CancelAll(TweenTarget target) {
  GameObject* object = target.object();
  if (!object) return;
  if (TweenSystem* system = object->engine().GetSystem<TweenSystem>()) system->CancelAll(object->id());
}

// Launch consults this switch at each start. The system is created here if need be, so that a
// choice made before the first tween has somewhere to be kept.
void Tween::SetReducedMotion(bool reduced) {
  if (Engine* engine = Engine::TryCurrent()) SystemOf(*engine).SetReducedMotion(reduced);
}

bool Tween::reducedMotion() {
  Engine* engine = Engine::TryCurrent();
  TweenSystem* system = engine ? engine->GetSystem<TweenSystem>() : nullptr;
  return system && system->reducedMotion();
}

bool Tween::IsRunning(TweenHandle handle) {
  if (!handle.valid()) return false;
  Engine* engine = Engine::TryCurrent();
  TweenSystem* system = engine ? engine->GetSystem<TweenSystem>() : nullptr;
  return system && system->IsRunning(handle);
}

}  // namespace engine
