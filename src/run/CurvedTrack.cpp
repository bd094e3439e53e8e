#include "run/CurvedTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "run/GamePlayManager.h"
#include "run/TrainMovement.h"

namespace {

// How close to the start lane a tyre must run to be taken onto the curve.
constexpr float kLaneCatch = 0.35f;

}  // namespace

void CurvedTrack::Start() {
  const engine::Vector3 p = transform().position();
  startX_ = p.x;
  startZ_ = p.z - length * 0.5f;
}

void CurvedTrack::FixedUpdate() {
  const GamePlayManager* run = GamePlayManager::Instance;
  if (!run || !run->state().currentTrain) return;
  const auto* mover = run->state().currentTrain->GetComponent<TrainMovement>();
  if (!mover) return;
  engine::Engine& engine = gameObject().engine();
  const float endZ = startZ_ + length;

  for (engine::GameObject* tyre : mover->tyres) {
    if (!tyre) continue;
    engine::Transform& t = tyre->transform();
    const engine::Vector3 p = t.position();
    const auto it = std::find(steering_.begin(), steering_.end(), tyre->id());
    const bool steered = it != steering_.end();
    if (!steered) {
      const bool onStart = p.z >= startZ_ && p.z < endZ && std::fabs(p.x - startX_) < kLaneCatch;
      if (!onStart) continue;
      steering_.push_back(tyre->id());
    }
    if (p.z >= endZ) {
      t.SetPosition({startX_ + lateralShift, p.y, p.z});
      t.SetRotation(engine::Quaternion::identity());
      steering_.erase(std::find(steering_.begin(), steering_.end(), tyre->id()));
      continue;
    }
    // Smoothstep across the lanes: flat at both ends so the tyre joins and leaves the rails
    // without a kink.
    const float u = std::clamp((p.z - startZ_) / length, 0.0f, 1.0f);
    const float s = u * u * (3.0f - 2.0f * u);
    const float slope = lateralShift * 6.0f * u * (1.0f - u) / length;
    t.SetPosition({startX_ + lateralShift * s, p.y, p.z});
    const float heading = std::atan(slope) * 180.0f / std::numbers::pi_v<float>;
    t.SetRotation(engine::Quaternion::Euler(0.0f, heading, 0.0f));
  }
  // Tyres of a train that is gone no longer need steering.
  std::erase_if(steering_, [&](engine::ObjectId id) { return !engine.FindObject(id); });
  // Trains only run forwards: once the last car is past, the piece has nothing left to do.
  bool allPast = !mover->tyres.empty();
  for (const engine::GameObject* tyre : mover->tyres) {
    if (tyre && tyre->transform().position().z < endZ) allPast = false;
  }
  if (allPast && steering_.empty()) SetEnabled(false);
}
