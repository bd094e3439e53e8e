/*
 * Passes a component's requests on to the engine of the object that owns it. Delayed calls and
 * routines are filed under the component's id, so cancelling or stopping all of them touches no
 * other component's. owner_ is null until the component is attached, so these methods must not be
 * used in a constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the refresh, which compares it with what was last delivered. Before Awake the
  // refresh does nothing, and waking applies the flag.
  enabled_ = enabled;
  owner_->engine().RefreshEnableState(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy() && !owner_->destroyed();
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  owner_->engine().delayedCalls().Add(id_, std::move(name), delay, 0.0f, std::move(fn));
}

// A rate of 0 or less runs fn once, as Invoke does.
void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
  owner_->engine().delayedCalls().Add(id_, std::move(name), delay, rate, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { owner_->engine().delayedCalls().Cancel(id_, name); }
void Component::CancelInvoke() { owner_->engine().delayedCalls().CancelAll(id_); }
bool Component::IsInvoking(std::string_view name) const {
  return owner_->engine().delayedCalls().IsPending(id_, name);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!owner_->activeInHierarchy()) {
    Debug::LogError("Routine not started: '" + owner_->name() + "' is inactive");
    return {};
  }
  return owner_->engine().routines().Start(id_, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { owner_->engine().routines().Stop(handle); }
void Component::StopAllCoroutines() { owner_->engine().routines().StopAll(id_); }

}  // namespace engine
