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

float& Coord(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float Coord(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

bool Drives(unsigned axes, int axis) { return (axes & (1u << axis)) != 0; }

unsigned NonZeroAxes(Vector3 v) {
  return (v.x != 0.0f ? 1u : 0u) | (v.y != 0.0f ? 2u : 0u) | (v.z != 0.0f ? 4u : 0u);
}

Vector3 Read(const GameObject& object, TweenSystem::Property property, bool isLocal) {
  const Transform& t = object.transform();
  switch (property) {
    case TweenSystem::Property::position: return isLocal ? t.localPosition() : t.position();
    case TweenSystem::Property::scale: return t.localScale();
    case TweenSystem::Property::rotation: return isLocal ? t.localEulerAngles() : t.eulerAngles();
    case TweenSystem::Property::value: break;
  }
  return {};
}

// Position and scale keep the components the tween does not drive as they are now; a rotation
// is written whole from Euler angles whose other components hold their start values.
void Write(GameObject& object, TweenSystem::Property property, bool isLocal, Vector3 value,
           unsigned axes) {
  Transform& t = object.transform();
  if (property == TweenSystem::Property::rotation) {
    if (isLocal) {
      t.SetLocalEulerAngles(value);
    } else {
      t.SetEulerAngles(value);
    }
    return;
  }
  Vector3 merged = value;
  if (axes != static_cast<unsigned>(Axes::all)) {
    merged = Read(object, property, isLocal);
    for (int axis = 0; axis < 3; ++axis) {
      if (Drives(axes, axis)) Coord(merged, axis) = Coord(value, axis);
    }
  }
  if (property == TweenSystem::Property::scale) {
    t.SetLocalScale(merged);
  } else if (isLocal) {
    t.SetLocalPosition(merged);
  } else {
    t.SetPosition(merged);
  }
}

}  // namespace

TweenSystem::TweenSystem() : TweenSystem(Engine::Current()) {}

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenHandle TweenSystem::Start(GameObject& object, Spec spec) {
  Running& tween = tweens_.emplace_back();
  tween.id = nextId_++;
  tween.object = object.id();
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
  if (spec.motion == Motion::range) {
    tween.from = {spec.rangeFrom, 0, 0};
    tween.to = {spec.value.x, 0, 0};
  } else if (spec.motion == Motion::from) {
    tween.to = Read(object, spec.property, spec.isLocal);
    tween.from = tween.to;
    for (int axis = 0; axis < 3; ++axis) {
      if (Drives(tween.axes, axis)) Coord(tween.from, axis) = Coord(spec.value, axis);
    }
    Write(object, spec.property, spec.isLocal, tween.from, tween.axes);
  }
  tween.spec = std::move(spec);
  return TweenHandle{tween.id};
}

void TweenSystem::Cancel(TweenHandle handle) {
  for (Running& tween : tweens_) {
    if (tween.id == handle.id) tween.done = true;
  }
}

void TweenSystem::CancelAll(ObjectId object) {
  for (Running& tween : tweens_) {
    if (tween.object == object) tween.done = true;
  }
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Running& tween) {
    return tween.id == handle.id && !tween.done;
  });
}

std::size_t TweenSystem::runningCount() const {
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [](const Running& tween) { return !tween.done; }));
}

void TweenSystem::Frame() {
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  const long frame = Time::frameCount();
  // Callbacks may start tweens (appended, first advanced next frame) or cancel them (marked
  // done); nothing is removed until the pass is over.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Running& tween = tweens_[i];
    if (tween.done || tween.createdFrame == frame) continue;
    GameObject* object = engine_.FindObject(tween.object);
    if (!object) {
      tween.done = true;
      continue;
    }
    if (!object->activeInHierarchy()) continue;
    Advance(tween, *object, tween.spec.ignoreTimeScale ? unscaled : scaled);
  }
  std::erase_if(tweens_, [](const Running& tween) { return tween.done; });
}

void TweenSystem::Advance(Running& tween, GameObject& object, double dt) {
  if (dt <= 0.0) return;
  if (tween.delayLeft > 0.0) {
    tween.delayLeft -= dt;
    if (tween.delayLeft > kEpsilon) return;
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
      tween.from = Read(object, spec.property, spec.isLocal);
      tween.to = tween.from;
      for (int axis = 0; axis < 3; ++axis) {
        if (Drives(tween.axes, axis)) Coord(tween.to, axis) = Coord(spec.value, axis);
      }
      break;
    case Motion::by:
      tween.from = Read(object, spec.property, spec.isLocal);
      tween.to = tween.from + spec.value;
      break;
    case Motion::punch:
    case Motion::shake:
      tween.from = Read(object, spec.property, spec.isLocal);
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
      case Motion::punch: out = from + Ease(EaseType::punch, 0.0f, to, warped); break;
      case Motion::shake: out = from + to * Random::Range(-1.0f, 1.0f) * (1.0f - warped); break;
    }
  }
  if (spec.property == Property::value) {
    if (spec.onValue) spec.onValue(value.x);
  } else {
    Write(object, spec.property, spec.isLocal, value, tween.axes);
  }
}

void TweenSystem::Finish(Running& tween, GameObject& object) {
  const bool returns = tween.spec.motion == Motion::punch || tween.spec.motion == Motion::shake;
  const Vector3 end = returns ? tween.from : tween.to;
  if (tween.spec.property == Property::value) {
    if (tween.spec.onValue) tween.spec.onValue(end.x);
  } else {
    Write(object, tween.spec.property, tween.spec.isLocal, end, tween.axes);
  }
  if (tween.spec.onUpdate) tween.spec.onUpdate();
  tween.done = true;
  // Moved out: the call may start tweens or cancel this one.
  const std::function<void()> onComplete = std::move(tween.spec.onComplete);
  if (onComplete) onComplete();
}

}  // namespace engine
