/*
 * Plays a run by tapping for lane switches. BeforeFrame first finishes a press left from the frame
 * before, and otherwise asks WantsSwitch whether to start one. WantsSwitch rules out moments when
 * no switch is on offer, then weighs the obstacles and passengers that Around collects from the
 * pieces near the train. Input goes through the engine's pointer feed, so BeforeFrame has to run
 * before the step that should see it.
 */
#include "driver/RunBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "run/GamePlayManager.h"
#include "run/ObstaclesInTrack.h"
#include "run/PassengersInTrack.h"
#include "run/TrainComponents.h"

namespace driver {
namespace {

// Looks this far along the track ahead of the engine, in world units.
constexpr float kObstacleLookAhead = 14.0f;
// A curve takes the train across between 2 and 6 units ahead; a passenger closer than this
// cannot be reached any more.
constexpr float kPassengerNear = 9.0f;
// Passengers count only strictly between the near and far limits, so 9 to 22 units ahead of the
// engine.
constexpr float kPassengerFar = 22.0f;
constexpr int kPiecesBehind = 2;
constexpr int kPiecesAhead = 8;

// For an obstacle the position is the centre of its volume, for a passenger its own transform.
struct Seen {
  engine::Vector3 position;
  bool obstacle;
};

// A passenger counts only while it is active and its first child has an enabled box collider.
bool Collectable(const engine::GameObject& passenger) {
  if (!passenger.activeInHierarchy() || passenger.transform().childCount() == 0) return false;
  const auto* box = passenger.transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>();
  return box && box->enabled();
}

// Where an obstacle's volume lies: some obstacles sit off their pivot.
engine::Vector3 VolumeCentre(const engine::GameObject& obstacle) {
  // The collider's centre is an offset in the obstacle's own axes, so it is turned with the
  // obstacle before it is added. Without a box the pivot stands in.
  const engine::Transform& t = obstacle.transform();
  const auto* box = obstacle.GetComponent<engine::BoxCollider>();
  return box ? t.position() + t.rotation() * box->center() : t.position();
}

// What stands on the pieces around the train's piece, on both lanes.
std::vector<Seen> Around(const GamePlayManager& run, int k) {
  std::vector<Seen> seen;
  engine::Engine& engine = run.gameObject().engine();
  const int first = run.leftTracks.first();
  const int n = run.leftTracks.laid();
  // The end is exclusive: with k at 10 and enough track laid, pieces 8 to 17 are looked at. The
  // left lane's bounds serve both lanes, so the right lane must hold the same indices.
  for (int i = std::max(first, k - kPiecesBehind); i < std::min(n, k + kPiecesAhead); ++i) {
    for (const TrackLane* lane : {&run.leftTracks, &run.rightTracks}) {
      const engine::GameObject* piece = (*lane)[i].trackCollider;
      if (!piece) continue;
      if (const auto* list = piece->GetComponent<ObstaclesInTrack>()) {
        for (const engine::GameObject* o : list->obstacles.Standing(engine)) seen.push_back({VolumeCentre(*o), true});
      }
      if (const auto* list = piece->GetComponent<PassengersInTrack>()) {
        for (const engine::GameObject* p : list->passengers.Standing(engine)) {
          if (Collectable(*p)) seen.push_back({p->transform().position(), false});
        }
      }
    }
  }
  return seen;
}

}  // namespace

// An obstacle on the other lane vetoes the switch, even when the running lane is blocked too.
// Otherwise a blocked running lane or a reachable passenger opposite is enough.
bool RunBot::WantsSwitch() const {
  const GamePlayManager* run = GamePlayManager::Instance;
  const TrainComponents* train = TrainComponents::_instance;
  if (!run || !train || !run->state().currentTrainEngine) return false;
  if (!run->state().spawnCurvedPath || !run->state().startGame || run->state().inBoosterState || run->state().inPauseState || run->state().inReviveState ||
      run->state().levelFailed || run->state().levelCompleted) {
    return false;
  }
  const engine::Vector3 e = run->state().currentTrainEngine->transform().position();
  // The left lane lies at x = 0 and the right one at kLaneOffset; otherX is whichever the train is
  // not on.
  const float laneX = run->state().currentRunningOnLeftTrack ? 0.0f : GamePlayManager::kLaneOffset;
  const float otherX = run->state().currentRunningOnLeftTrack ? GamePlayManager::kLaneOffset : 0.0f;
  // Passengers stand half a unit outside their lane.
  auto onLane = [](const Seen& s, float x) { return std::fabs(s.position.x - x) < (s.obstacle ? 0.7f : 0.8f); };

  // A negative listIndex names no piece, so the run's own counter plus one is used: temp at 4
  // gives piece 5.
  const int k = train->listIndex >= 0 ? train->listIndex : run->state().temp + 1;
  bool blockedHere = false;
  bool blockedThere = false;
  bool passengerThere = false;
  for (const Seen& s : Around(*run, k)) {
    // Distance runs along z. With the engine at z = 100, obstacles count between 98.5 and 114, so
    // one just behind the engine's position still blocks.
    const float ahead = s.position.z - e.z;
    if (s.obstacle && ahead > -1.5f && ahead < kObstacleLookAhead) {
      if (onLane(s, laneX)) blockedHere = true;
      if (onLane(s, otherX)) blockedThere = true;
    }
    // A passenger on the running lane is no reason to tap.
    if (!s.obstacle && onLane(s, otherX) && ahead > kPassengerNear && ahead < kPassengerFar) passengerThere = true;
  }
  if (blockedThere) return false;
  return blockedHere || passengerThere;
}

void RunBot::BeforeFrame() {
  // Comes before the enabled check, so switching the bot off mid-tap still releases the pointer.
  // The return keeps the release in a frame of its own: a press in frame 5 is released in 6, and
  // the next can come in 7.
  if (pressed_) {
    const engine::Vector3 at = engine::Input::mousePosition();
    engine::Input::FeedPointerUp(at.x, at.y);
    pressed_ = false;
    return;
  }
  if (!enabled_ || !WantsSwitch()) return;
  // On a 1280 by 720 screen this is the point (640, 324).
  const float x = static_cast<float>(engine::Screen::width()) * 0.5f;
  const float y = static_cast<float>(engine::Screen::height()) * 0.45f;
  engine::Input::FeedPointerMove(x, y);
  engine::Input::FeedPointerDown(x, y);
  pressed_ = true;
  ++taps_;
}

}  // namespace driver
