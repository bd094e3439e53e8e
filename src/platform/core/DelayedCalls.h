#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ObjectId.h"

namespace engine {

class Engine;

/// Named delayed calls of components, on scaled time (frozen at time scale 0). Calls whose
/// component has gone are dropped; a hidden object's calls still run.
class DelayedCalls {
 public:
  explicit DelayedCalls(Engine& engine) : engine_(engine) {}

  void Add(ComponentId owner, std::string name, float delay, float repeatRate, std::function<void()> fn);
  void Cancel(ComponentId owner, std::string_view name);
  void CancelAll(ComponentId owner);
  bool IsPending(ComponentId owner, std::string_view name) const;
  std::size_t count() const { return calls_.size(); }

  /// Runs every call that is due, earliest first (ties in the order they were made).
  void Run();

 private:
  struct Call {
    std::uint64_t seq;
    ComponentId owner;
    std::string name;
    double due;
    float repeatRate;  // 0 = once
    std::function<void()> fn;
  };

  Engine& engine_;
  std::vector<Call> calls_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
