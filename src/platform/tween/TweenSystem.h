#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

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


  TweenHandle Start(GameObject& object, Spec spec);
  void Cancel(TweenHandle handle);
  void CancelAll(ObjectId object);
  bool IsRunning(TweenHandle handle) const;
  /// Tweens not yet completed, cancelled or dropped, those of hidden objects included.
  std::size_t runningCount() const;
  /// The player asked for less motion on the screen (see Tween::SetReducedMotion).
  bool reducedMotion() const { return reducedMotion_; }
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }

  void Frame() override;
  void OnObjectShown(GameObject& object) override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  // The world placement of a tweened object's parent, kept while the parent stays where it
  // is, so that a world-space move costs a few products a frame instead of quaternion work.
  struct ParentSpace {
    bool taken = false;
    const Transform* parent = nullptr;
    std::uint64_t version = 0;
    Vector3 origin;
    // Where each local axis points in the world, with its length.
    Vector3 column[3];
    // The rows of the world-to-local map.
    Vector3 row[3];
    // The world axes that only their own local axis moves (a move along them is a local one),
    // and how far one local unit goes along them.
    unsigned straight = 0;
    float along[3] = {1.0f, 1.0f, 1.0f};

    bool Fits(const Transform& object) const;
    void Take(const Transform& object);
    Vector3 World(Vector3 local) const;
    Vector3 Local(Vector3 world) const;
  };
  struct Running {
    std::uint64_t id = 0;
    ObjectId object;
    // Kept valid by OnObjectDestroyed, which ends the tween before the object's memory goes.
    GameObject* target = nullptr;
    Spec spec;
    unsigned axes = 0;
    // Start and end of a pass; for punch and shake the base value and the size.
    Vector3 from;
    Vector3 to;
    ParentSpace space;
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
  Vector3 Read(Running& tween, GameObject& object);
  void Write(Running& tween, GameObject& object, Vector3 value);
  void Park(Running& tween);
  void Unpark(ObjectId object, std::vector<Running>& into);
  void MergeReturning();
  void Forget(const Running& tween);
  Running* Find(std::uint64_t id);
  const Running* Find(std::uint64_t id) const;

  // Tweens of objects that were shown when last looked at, in the order started (so by id):
  // a flat array walked once a frame. While a pass walks it, new tweens wait in started_ and
  // tweens of objects shown again wait in returning_, so nothing moves under the pass.
  std::vector<Running> tweens_;
  std::vector<Running> started_;
  std::vector<Running> returning_;
  // Tweens of hidden objects cost nothing a frame: they wait here until their object is
  // shown again (or destroyed).
  std::vector<Running> parked_;
  std::unordered_map<ObjectId, int> parkedPerObject_;
  // Entries in any of the lists, by object, so that a destroyed object without tweens costs a
  // look-up only.
  std::unordered_map<ObjectId, int> perObject_;
  bool inPass_ = false;
  std::uint64_t nextId_ = 1;
  bool reducedMotion_ = false;
};

}  // namespace engine
