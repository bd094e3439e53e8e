/*
 * Holds the named calls in one list with absolute due times and runs the due ones when
 * Engine::Step asks, after Update. Owners are kept by id and looked up before each call, so a call
 * whose component is gone is dropped.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

void DelayedCalls::Add(ComponentId owner, std::string name, float delay, float repeatRate,
                       std::function<void()> fn) {
  calls_.push_back({++nextSeq_, owner, std::move(name), Time::timeAsDouble() + std::max(delay, 0.0f),
                    std::max(repeatRate, 0.0f), std::move(fn)});
}

void DelayedCalls::Cancel(ComponentId owner, std::string_view name) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void DelayedCalls::CancelAll(ComponentId owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

bool DelayedCalls::IsPending(ComponentId owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void DelayedCalls::Run() {
  // The margin keeps rounding from making a call a frame late.
  const double now = Time::timeAsDouble() + 1e-9;
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const Call& c : calls_) {
    if (c.due <= now) due.emplace_back(c.due, c.seq);
  }
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const std::uint64_t seq = entry.second;
    // Looked up afresh, because the calls already run may have added or removed entries.
    auto it = std::find_if(calls_.begin(), calls_.end(), [seq](const Call& c) { return c.seq == seq; });
    if (it == calls_.end()) continue;  // cancelled by an earlier call
    if (!engine_.FindComponent(it->owner)) {
      calls_.erase(it);
      continue;
    }
    // Copied, since the entry may be erased before fn runs, or moved by it.
    std::function<void()> fn = it->fn;
    if (it->repeatRate > 0.0f) {
      // Counted from the old due time, so lateness does not add up: due 1.0 at rate 0.5, run at
      // 1.1, is next due at 1.5.
      it->due += it->repeatRate;
    } else {
      calls_.erase(it);
    }
    fn();
  }
  std::erase_if(calls_, [this](const Call& c) { return !engine_.FindComponent(c.owner); });
}

}  // namespace engine
