#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

class Engine;
class GameObject;

/// Runs the engine's tweens in the frame phase. Game code goes through the Tween facade, which
/// finds this system on the object's engine and adds it there on first use.
class TweenSystem final : public EngineSystem {
 public:
  enum class Property : std::uint8_t { position, scale, rotation, value };
  /// How the start and end values come about; see Tween for the rules.
  enum class Motion : std::uint8_t { to, by, from, range, punch, shake };

  /// One tween in the system's own terms; the facade builds it from a definition.
  struct Spec {
    Property property = Property::position;
    Motion motion = Motion::to;
    /// The target (to), offset (by), start (from), end (range) or size (punch, shake).
    Vector3 value;
    /// The start of a range.
    float rangeFrom = 0.0f;
    Axes axes = Axes::all;
    float time = 1.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    std::function<void()> onUpdate;
    std::function<void(float)> onValue;
    std::function<void()> onComplete;
  };

  /// Belongs to the current engine.
  TweenSystem();
  explicit TweenSystem(Engine& engine);

  TweenHandle Start(GameObject& object, Spec spec);
  void Cancel(TweenHandle handle);
  void CancelAll(ObjectId object);
  bool IsRunning(TweenHandle handle) const;
  /// Tweens not yet completed, cancelled or dropped.
  std::size_t runningCount() const;

  void Frame() override;

 private:
  struct Running {
    std::uint64_t id = 0;
    ObjectId object;
    Spec spec;
    unsigned axes = 0;
    // Start and end of a pass; for punch and shake the base value and the size.
    Vector3 from;
    Vector3 to;
    double delayLeft = 0.0;
    double elapsed = 0.0;
    long createdFrame = 0;
    bool started = false;
    bool backward = false;
    bool done = false;
  };

  void Advance(Running& tween, GameObject& object, double dt);
  void Begin(Running& tween, GameObject& object);
  void Apply(Running& tween, GameObject& object, float progress);
  void Finish(Running& tween, GameObject& object);

  Engine& engine_;
  // A deque so that a tween stays in place while callbacks start new ones.
  std::deque<Running> tweens_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
