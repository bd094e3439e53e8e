/*
 * Drives a run on a two-lane track: Gamestart spawns the train, lays the first pieces and places
 * scenery, then each fixed step gives back pieces behind the camera and lays more ahead of the
 * engine. A tap turns an offered lane switch into a curved piece and moves the colliders of laid
 * pieces around it. Both lanes are filled and emptied together, so one index names the same place
 * in both. temptrackNum holds the lane drawn for the newest piece, and the code that places
 * obstacles, passengers and keys depends on it. Other components read state_, as CurvedTrack does
 * to find the train.
 */
#include "run/GamePlayManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/settings/Settings.h"
#include "run/BlockPickups.h"
#include "run/InRunPages.h"
#include "run/ObstacleKinds.h"
#include "run/ObstaclesInTrack.h"
#include "run/PassengersInTrack.h"
#include "run/PoolManager.h"
#include "run/TrainComponents.h"
#include "run/TrainMovement.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "state/GameConstants_Korvane.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

// CreateThemes sets a block this far beyond the previous one, so it has to match the length of the
// scenery blocks or they gap or overlap.
constexpr float kThemeLength = 85.0f;
constexpr int kBonusPassengerTarget = 30;
// Whatever stands on a piece lies within its length.
constexpr float kPieceReach = GamePlayManager::kPieceLength / 2;
// An obstacle a booster knocked off the rails falls for ever; this far down it is out of
// sight under the ground.
constexpr float kBelowSight = -10.0f;

void MoveTo(engine::GameObject* object, engine::Vector3 position) {
  if (object) object->transform().SetPosition(position);
}

// A missing object yields a default vector instead of a failure, so a caller that must tell the
// two apart tests the pointer first, as HandleTap does for currentHitPath.
engine::Vector3 PositionOf(const engine::GameObject* object) {
  return object ? object->transform().position() : engine::Vector3{};
}

void PlayIfSet(engine::AudioSource* source) {
  if (source) source->Play();
}

}  // namespace

void GamePlayManager::Awake() {
  Instance = this;
  menuCoinEffect_ = BridgeManager_Korvane::RegisterMenuCoinEffect([this] { StartMenuCoinEffect(); });
  if (!StoredFlag::IsFalse(StaticClass::TutorialCompleted())) {
    ShowAll(tutoObjs, false);
    ShowAll(helpTexts, false);
  } else {
    ShowAll(tutoObjs, true);
  }
}

// Starts the run at once only when the stored setting is 1; otherwise nothing is laid or spawned
// until Gamestart is called.
void GamePlayManager::Start() {
  if (engine::Settings::GetInt(GameConstants_Korvane::DOB_POPUP) == 1) Gamestart();
}

// Passed pieces go back to the pool before new ones are requested, so the same step can use them
// again.
void GamePlayManager::FixedUpdate() {
  RecyclePassed();
  KeepTrackAhead();
}

// The registered callback captures this object, so it must be disconnected before the object goes.
// Instance is cleared only while it still points here, so a manager that has since taken over
// keeps its place.
void GamePlayManager::OnDestroy() {
  menuCoinEffect_.Disconnect();
  if (Instance == this) Instance = nullptr;
}

void GamePlayManager::StartMenuCoinEffect() {
  if (goldCoinEffectMenu) StaticClass::mCoinEffectTarget = goldCoinEffectMenu->id();
  if (goldCoinEffect) goldCoinEffect->SetActive(true);
}

bool GamePlayManager::NormalRun() const { return !StoredFlag::IsFalse(StaticClass::TutorialCompleted()); }

// The order matters. inBonusLevel is set before the first pieces are laid because CreateObstacles
// reads it, and the counters are reset before SetPassengerTarget because that shows passengerCount
// on the page. As an example of the remainder test, a BonusLevel of 5 would make levels 5, 10 and
// 15 bonus levels.
void GamePlayManager::Gamestart() {
  Show(loadingPage, false);
  SpawnTrain();
  StaticClass::inBonusLevel = StaticClass::LevelsUnlocked() % StaticClass::BonusLevel == 0;
  // The first batch places its pickups under the allowances left by the previous run.
  SpawnStraightPaths();
  state_.levelFailed = false;
  state_.currentRunningOnLeftTrack = true;
  state_.levelCompleted = false;
  state_.distanceCount = 0;
  state_.GoldCount = 0;
  state_.passengerCount = 0;
  CreateThemes();
  StaticClass::canSpawnPaths = !StoredFlag::IsFalse(StaticClass::TutorialCompleted());
  SetPassengerTarget();
  StaticClass::canCreateSpecialPassenger = true;
  StaticClass::canCreateKey = true;
  // A revive belongs to its run: one used in a run that was then completed must not take the
  // next run's offer away, nor its crash-free completion.
  StaticClass::usedRevive = false;
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMoreGamesSideOff();
}

// An index without a template is logged and leaves no new train. With no engine set,
// KeepTrackAhead, LateUpdate and lane switches do nothing. The engine pointer comes from the
// TrainMovement found in the new train, so it has to be renewed with each train.
void GamePlayManager::SpawnTrain() {
  const int index = StaticClass::currentSelectedTrain;
  if (index < 0 || static_cast<std::size_t>(index) >= trains.size()) {
    engine::Debug::LogError("GamePlayManager: no train template " + std::to_string(index));
    return;
  }
  state_.currentTrain = engine::Instantiate(trains[static_cast<std::size_t>(index)],
                                     {.rotation = engine::Quaternion::identity()});
  auto* mover = state_.currentTrain ? state_.currentTrain->GetComponentInChildren<TrainMovement>(true) : nullptr;
  state_.currentTrainEngine = mover ? mover->trainEngine : nullptr;
}

// Both pointers are cleared along with the train, since the rest of the class takes a non-null
// engine to mean that a train is running.
void GamePlayManager::DestroyOldTrain() {
  engine::Destroy(state_.currentTrain);
  state_.currentTrain = nullptr;
  state_.currentTrainEngine = nullptr;
}

// Outside bonus levels the target changes only on every fifth level after the first: level 6 gives
// firstTarget + 1 and level 11 gives firstTarget + 2. Levels between, and level 1, keep the target
// already stored. The counter is shown in every case.
void GamePlayManager::SetPassengerTarget() {
  const int level = StaticClass::LevelsUnlocked();
  if (StaticClass::inBonusLevel) {
    StaticClass::SetCurrentPassengerTarget(kBonusPassengerTarget);
  } else if (level - 1 > 0 && (level - 1) % 5 == 0) {
    StaticClass::SetCurrentPassengerTarget(StaticClass::firstTarget + level / 5);
  }
  InRunPages::ShowPassengerCounter(state_.passengerCount, StaticClass::CurrentPassengerTarget());
}

// An empty clip list has to be turned away first, because the random index is drawn from 0 up to
// the list's size and would name no clip.
void GamePlayManager::PlayGiftBoxOpenSound() {
  if (!GiftBoxOpenSound || giftBoxOpenClips.empty()) return;
  GiftBoxOpenSound->SetClip(giftBoxOpenClips[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(giftBoxOpenClips.size())))]);
  GiftBoxOpenSound->Play();
}

void GamePlayManager::PlayTrainUnlockSound() {
  if (!trainUnlockSound || trainUnlockClips.empty()) return;
  trainUnlockSound->SetClip(trainUnlockClips[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(trainUnlockClips.size())))]);
  trainUnlockSound->Play();
}

// --- Tap and lane switch -------------------------------------------------------------------

bool GamePlayManager::InTapArea(int px, int py, int h) {
  // With a height of 800, py from 100 to 600 is accepted. The corner is cut out as well: a point
  // at 150, 120 is refused, while 200, 120 passes.
  if (py > h - h / 4 || py < h / 8) return false;
  return !(px < 185 && py < 155);
}

void GamePlayManager::Update() {
  engine::Vector3 at;
  if (engine::Input::GetMouseButtonDown(0)) {
    at = engine::Input::mousePosition();
  } else if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    // The tap key needs no pointer: it taps the middle of the screen, wherever the mouse
    // rests and before it was ever moved.
    at = {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2), 0.0f};
  } else {
    return;
  }
  // The middle of the screen lies within the accepted heights, so the tap key is refused here only
  // in a window under about 370 by 310, where the middle falls into the excluded corner.
  if (!InTapArea(static_cast<int>(at.x), static_cast<int>(at.y), engine::Screen::height())) return;
  if (state_.inBoosterState || state_.inPauseState || state_.inReviveState || !state_.startGame) return;
  HandleTap();
}

// Carries out one lane switch, if one is on offer. It finds the index k of the piece to switch at,
// places a curved piece, moves pieces k and k + 1 to either side of it or its place, and then uses
// up the offer. Taps without an offer change nothing but an unset listIndex.
void GamePlayManager::HandleTap() {
  TrainComponents* train = TrainComponents::_instance;
  if (!train) return;
  // An index of -1 means no lane piece is known. temp holds the index of the last switch, so after
  // a switch at 12 the next one is made at 13.
  if (train->listIndex == -1) train->listIndex = static_cast<std::int16_t>(state_.temp + 1);
  if (!state_.spawnCurvedPath) return;

  const int k = train->listIndex;
  if (!leftTracks.holds(k) || !leftTracks.holds(k + 1) || !state_.currentHitPath || !state_.currentTrainEngine) {
    // The pieces a switch moves are not laid (yet): no switch, and the offer is used up.
    state_.spawnCurvedPath = false;
    return;
  }
  PlayIfSet(trackShiftSound);

  const float w = kLaneOffset;
  // Both positions are copied before anything moves, because the piece crossed last may be piece k
  // itself, whose collider is about to be shifted.
  const engine::Vector3 h = PositionOf(state_.currentHitPath);
  const engine::Vector3 e = PositionOf(state_.currentTrainEngine);
  const Track& left = leftTracks[k];
  const Track& right = rightTracks[k];
  const Track& leftNext = leftTracks[k + 1];
  const Track& rightNext = rightTracks[k + 1];

  // Pieces k and k + 1 of both lanes go 4 before and 4 after the new curved piece; leftX is
  // the left lane's x, read off the piece the train crossed last.
  auto straddle = [&](float cz, float leftX) {
    // For a curve at z 100 and a piece length of 4, the pieces k go to 96 and the pieces k + 1 to
    // 104, which leaves the slot between them to the curve.
    MoveTo(left.trackCollider, {leftX, h.y, cz - kPieceLength});
    MoveTo(right.trackCollider, {leftX + w, h.y, cz - kPieceLength});
    MoveTo(leftNext.trackCollider, {leftX, h.y, cz + kPieceLength});
    MoveTo(rightNext.trackCollider, {leftX + w, h.y, cz + kPieceLength});
  };

  if (NormalRun()) {
    if (!state_.onCurvedTrack) {
      // Copied because PlaceCurvedPiece flips currentRunningOnLeftTrack, while the line after it
      // still needs the lane the train is leaving. From the right lane, the left lane's x is h.x -
      // w.
      const bool onLeft = state_.currentRunningOnLeftTrack;
      engine::GameObject* curve = PlaceCurvedPiece(onLeft, e.z + kPieceLength);
      straddle(PositionOf(curve).z, onLeft ? h.x : h.x - w);
      // Has to follow straddle, since the other pieces are lined up from the new places of k and k
      // + 1.
      RelayBothLanes(k);
      SilenceChildren(leftNext);
      SilenceChildren(rightNext);
      SilenceChildren(left);
      SilenceChildren(right);
    } else {
      // A switch made while still on a curve puts the new curve in the place of piece k instead of
      // opening a slot. With k at 200, the curve stands at 200 and the pieces k + 1 at 204. The
      // own boxes of both pieces k are turned off because the curve takes over their stretch, and
      // the remaining pieces are not relaid.
      state_.onCurvedTrack = false;
      const bool onLeft = state_.currentRunningOnLeftTrack;
      const float z = PositionOf(onLeft ? left.trackCollider : right.trackCollider).z;
      engine::GameObject* curve = PlaceCurvedPiece(onLeft, z);
      const float cz = PositionOf(curve).z;
      MoveTo(leftNext.trackCollider, {0.0f, h.y, cz + kPieceLength});
      MoveTo(rightNext.trackCollider, {w, h.y, cz + kPieceLength});
      for (const Track* piece : {&left, &right}) {
        if (!piece->trackCollider) continue;
        if (auto* box = piece->trackCollider->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
      }
      SilenceChildren(left);
      SilenceChildren(right);
    }
  } else {
    // The tutorial allows one switch to the right lane and then one back to the left. Clearing its
    // flag keeps each from running again. The help texts are touched only when index 4 exists, as
    // each step hides its own text and that shared one.
    if (state_.currentRunningOnLeftTrack && StaticClass::inTutorial1) {
      engine::GameObject* curve = PlaceCurvedPiece(true, PositionOf(left.trackCollider).z);
      straddle(PositionOf(curve).z, h.x);
      state_.startGame = true;
      StaticClass::inTutorial1 = false;
      if (helpTexts.size() > 4) {
        Show(helpTexts[0], false);
        Show(helpTexts[4], false);
      }
    } else if (StaticClass::inTutorial2) {
      engine::GameObject* curve = PlaceCurvedPiece(false, e.z + 3.0f);
      straddle(PositionOf(curve).z, h.x - w);
      state_.startGame = true;
      if (helpTexts.size() > 4) {
        Show(helpTexts[1], false);
        Show(helpTexts[4], false);
      }
      StaticClass::inTutorial2 = false;
    }
    SilenceChildren(left);
    SilenceChildren(right);
  }

  // Remembered so that the next switch can fall back on the piece after this one, and
  // RecyclePassedPieces can tell which pieces are still needed.
  state_.temp = train->listIndex;
  state_.spawnCurvedPath = false;
}

// Besides creating the curve, this flips currentRunningOnLeftTrack, so callers must read the old
// lane first. The x comes from the piece's own anchor, while the height comes from the left anchor
// for both. The curve's id is queued for RecyclePassedCurves.
engine::GameObject* GamePlayManager::PlaceCurvedPiece(bool leftPiece, float z) {
  const engine::Vector3 anchor = leftPiece ? leftCurvedPathPosition : rightCurvedPathPosition;
  const engine::Vector3 position{anchor.x, leftCurvedPathPosition.y, z};
  const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, leftPiece ? 90.0f : -90.0f, 0.0f);
  state_.currentCurvedTrack =
      engine::Instantiate(leftPiece ? leftCurvedPath : rightCurvedPath, {.position = position, .rotation = rotation});
  if (state_.currentCurvedTrack) curves_.push_back(state_.currentCurvedTrack->id());
  // A left piece carries the train over to the right lane, a right piece back to the left.
  state_.currentRunningOnLeftTrack = !leftPiece;
  return state_.currentCurvedTrack;
}

void GamePlayManager::RelayBothLanes(int k) {
  const engine::Vector3 step{0.0f, 0.0f, kPieceLength};
  // Every piece still laid: those the train has passed and given back are gone from the lanes.
  const int first = leftTracks.first();
  const int n = leftTracks.laid();
  for (TrackLane* lane : {&leftTracks, &rightTracks}) {
    TrackLane& tracks = *lane;
    // Works outwards from k so that each piece is measured from a neighbour already in its final
    // place; the opposite order would copy old positions. With piece 10 at 96, piece 9 goes to 92
    // and piece 8 to 88.
    for (int i = k; i >= first + 1; --i) {
      MoveTo(tracks[i - 1].trackCollider, PositionOf(tracks[i].trackCollider) - step);
    }
    // Starts at k + 2 because straddle has already placed k + 1. With piece 11 at 104, piece 12
    // goes to 108 and so on to the last piece laid.
    for (int i = k + 2; i <= n - 1; ++i) {
      MoveTo(tracks[i].trackCollider, PositionOf(tracks[i - 1].trackCollider) + step);
    }
  }
}

// Turns off boxes on direct children only; the piece's own box and anything deeper stay as they
// are.
void GamePlayManager::SilenceChildren(const Track& track) {
  if (!track.trackCollider) return;
  for (engine::Transform* child : track.trackCollider->transform().children()) {
    if (auto* box = child->gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  }
}

void GamePlayManager::LateUpdate() {
  // Once the level has failed or the run is halted, the camera stays where it was. PassedLine is
  // measured from the camera, so the line behind which pieces are given back stops with it.
  if (state_.levelFailed || !state_.startGame || !myCamera || !myCamera->activeInHierarchy() || !state_.currentTrainEngine) return;
  const engine::Vector3 e = state_.currentTrainEngine->transform().position();
  myCamera->transform().SetPosition({e.x, e.y + 5.0f, e.z - 6.5f});
}

// --- Track and scenery ---------------------------------------------------------------------

void GamePlayManager::SpawnStraightPaths() {
  // Lays one batch in both lanes. On failure currentTracksCreated stays unchanged, which is how
  // KeepTrackAhead notices that it must stop trying.
  Pooling::PoolManager* pool = Pooling::PoolManager::Instance;
  if (!pool || !straightPath) {
    engine::Debug::LogError("GamePlayManager: track cannot be laid without a pool manager and an anchor");
    return;
  }
  const int first = currentTracksCreated;
  const engine::Vector3 s = straightPath->transform().position();
  // A quarter turn about the vertical axis, written as the raw (0, 90, 0, 90) the pieces use.
  const engine::Quaternion rotation = engine::Quaternion::Normalized(0.0f, 90.0f, 0.0f, 90.0f);
  const bool placePickups = StoredFlag::IsTrue(StaticClass::TutorialCompleted());
  for (int i = first; i < first + tracksCreatedAtATime; ++i) {
    // The index counts all pieces ever laid, not those still in the lanes, so giving pieces back
    // does not shift new ones. With a length of 4, piece 10 stands 40 beyond the anchor.
    const float z = s.z + kPieceLength * static_cast<float>(i);
    Track left = pool->InstantiateTrack({s.x, s.y, z}, rotation);
    Track right = pool->InstantiateTrack({s.x + kLaneOffset, s.y, z}, rotation);
    for (const Track* piece : {&left, &right}) {
      if (piece->trackCollider && piece->trackCollider->transform().childCount() > 0) {
        piece->trackCollider->transform().GetChild(0)->gameObject().SetActive(true);
      }
    }
    leftTracks.push_back(left);
    rightTracks.push_back(right);
    // Must come after both lanes have received the piece, because CreateObstacles works on the
    // last piece of a lane and on the number laid.
    if (placePickups) CreateObstacles();
  }
  currentTracksCreated = first + tracksCreatedAtATime;
}

float GamePlayManager::TrackAhead() const {
  if (!straightPath || !state_.currentTrainEngine) return 0.0f;
  // The rails stay where they were laid (a switch moves only colliders): the far end of the
  // last piece is where the track ends.
  const float laid = static_cast<float>(currentTracksCreated);
  // Pieces are centred on their positions, hence the half. With 20 laid from an anchor at 0 and a
  // length of 4, the last centre is at 76 and the track ends at 78.
  const float end = straightPath->transform().position().z + kPieceLength * (laid - 0.5f);
  return end - state_.currentTrainEngine->transform().position().z;
}

void GamePlayManager::KeepTrackAhead() {
  if (!straightPath || !state_.currentTrainEngine || tracksCreatedAtATime <= 0) return;
  const float batch = kPieceLength * static_cast<float>(tracksCreatedAtATime);
  // Keeps at least one batch in front of the engine: with 20 pieces of length 4, more is laid once
  // less than 80 remains. The loop covers a train that has outrun several batches.
  while (TrackAhead() < batch) {
    const int laid = currentTracksCreated;
    SpawnStraightPaths();
    // Nothing was laid, so trying again in this step would loop for ever.
    if (currentTracksCreated == laid) return;
  }
}

void GamePlayManager::CreateThemes() {
  const int count = static_cast<int>(themes.size());
  if (count == 0) return;
  tempThemeCount = static_cast<std::int16_t>(engine::Random::Range(0, count));
  // Compared before prevThemeCount is overwritten: a block that followed itself would have to be
  // moved away from under the train to stand ahead.
  if (tempThemeCount == prevThemeCount) CheckRepeat();
  const int t = tempThemeCount;
  engine::GameObject* block = themes[static_cast<std::size_t>(t)];
  if (totalThemesCreated > 0) {
    // Measured from the previous block's present position, so prevThemeCount may change only after
    // this read. A previous block at 170 puts the new one at 255.
    const float z = PositionOf(themes[static_cast<std::size_t>(prevThemeCount)]).z;
    MoveTo(block, {0.0f, 0.0f, z + kThemeLength});
    prevThemeCount = t;
  } else {
    prevThemeCount = t;
    MoveTo(block, {0.0f, 0.0f, 0.0f});
  }
  // A block left behind was hidden once the train had passed it.
  Show(block, true);
  if (auto* pickups = block ? block->GetComponent<BlockPickups>() : nullptr) pickups->PlaceAgain();
  ++totalThemesCreated;
  DestroyingOldThemesAndTracks();
}

void GamePlayManager::CheckRepeat() {
  const int count = static_cast<int>(themes.size());
  // A single block can only follow itself.
  if (count < 2) return;
  // Draws again until the index differs, which can only end when there are at least two blocks.
  while (tempThemeCount == prevThemeCount) {
    tempThemeCount = static_cast<std::int16_t>(engine::Random::Range(0, count));
  }
}

// From the third scenery block on, empties and hides the lowest-numbered pieces still in the
// lanes. With deleteMinimumTracks at 10 and the first piece at 7, these are 7, 8 and 9. They stay
// in the lanes; being hidden, they count as gone in PiecePassed, and RecyclePassedPieces hands
// them back.
void GamePlayManager::DestroyingOldThemesAndTracks() {
  if (totalThemesCreated < 3) return;
  // Pieces given back since the train passed them have left the lanes, and with them the
  // clean-up's work on them.
  const int n = std::min(deleteMinimumTracks, leftTracks.laid());
  for (int i = leftTracks.first(); i < n; ++i) {
    ClearPiece(leftTracks[i]);
    ClearPiece(rightTracks[i]);
  }
}

// The lists are emptied before the collider is hidden, so that what stood on the piece does not go
// with it into its next use.
void GamePlayManager::ClearPiece(const Track& track) {
  if (engine::GameObject* collider = track.trackCollider) {
    if (auto* list = collider->GetComponent<ObstaclesInTrack>()) list->RemoveAll();
    if (auto* list = collider->GetComponent<PassengersInTrack>()) list->RemoveAll();
    collider->SetActive(false);
  }
  Show(track.trackModel, false);
}

// --- What the train has passed -------------------------------------------------------------

float GamePlayManager::PassedLine() const {
  // Without a camera the line is the lowest float, so no position counts as behind it. With the
  // camera at 93.5 and a length of 4, the line is at 89.5.
  if (!myCamera) return std::numeric_limits<float>::lowest();
  return myCamera->transform().position().z - kPieceLength;
}

void GamePlayManager::RecyclePassed() {
  const float line = PassedLine();
  RecyclePassedPieces(line);
  RecyclePassedCurves(line);
}

bool GamePlayManager::PiecePassed(const Track& track, float line) const {
  const auto gone = [line](const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return true;
    const engine::Vector3 p = object->transform().position();
    // The far edge has to be behind the line, not just the centre: for a line at 89.5 and a reach
    // of 2, an object at 87 is gone and one at 88 is not.
    return p.z + kPieceReach < line || p.y < kBelowSight;
  };
  // A lane switch moves colliders and leaves the rails: both must be behind.
  if (!gone(track.trackModel) || !gone(track.trackCollider)) return false;
  if (!track.trackCollider) return true;
  engine::Engine& engine = gameObject().engine();
  // An obstacle a booster threw ahead may still be in view.
  if (const auto* list = track.trackCollider->GetComponent<ObstaclesInTrack>()) {
    for (const engine::GameObject* obstacle : list->obstacles.Standing(engine)) {
      if (!gone(obstacle)) return false;
    }
  }
  if (const auto* list = track.trackCollider->GetComponent<PassengersInTrack>()) {
    for (const engine::GameObject* passenger : list->passengers.Standing(engine)) {
      if (!gone(passenger)) return false;
    }
  }
  return true;
}

// Gives back pieces from the front and stops at the first one still needed, so the lanes stay
// unbroken runs of indices. Both lanes lose a piece together, or index k would no longer name
// neighbours.
void GamePlayManager::RecyclePassedPieces(float line) {
  Pooling::PoolManager* pool = Pooling::PoolManager::Instance;
  if (!pool) return;
  // A tap switches at piece k and k + 1 and relays the lanes from k: k is the piece crossed
  // last or, when that was no piece of the lanes, the one after the last switch.
  const TrainComponents* train = TrainComponents::_instance;
  const int inUse = train && train->listIndex >= 0 ? train->listIndex : state_.temp + 1;
  while (!leftTracks.empty() && leftTracks.first() < inUse) {
    // Copied, as the entries are still needed for clearing and release while the lanes drop them.
    const Track left = leftTracks.front();
    const Track right = rightTracks.front();
    // HandleTap reads the position of the piece crossed last, so that piece must not return to the
    // pool, where it could be laid elsewhere.
    if (left.trackCollider == state_.currentHitPath || right.trackCollider == state_.currentHitPath) return;
    if (!PiecePassed(left, line) || !PiecePassed(right, line)) return;
    ClearPiece(left);
    ClearPiece(right);
    pool->ReleaseTrack(left);
    pool->ReleaseTrack(right);
    leftTracks.pop_front();
    rightTracks.pop_front();
  }
}

// Curves are queued in the order they were placed, so the check can stop at the first one still in
// view. An id that no longer finds an object is just dropped from the queue.
void GamePlayManager::RecyclePassedCurves(float line) {
  engine::Engine& engine = gameObject().engine();
  while (!curves_.empty()) {
    engine::GameObject* curve = engine.FindObject(curves_.front());
    if (curve) {
      if (curve == state_.currentHitPath || PositionOf(curve).z + kPieceReach >= line) return;
      if (curve == state_.currentCurvedTrack) state_.currentCurvedTrack = nullptr;
      engine::Destroy(curve);
    }
    curves_.pop_front();
  }
}

// --- What stands on the track --------------------------------------------------------------

engine::GameObject* GamePlayManager::SelectTrack() const {
  // The last piece of the drawn lane is the one just laid, so what is placed on it lands at the
  // far end of the track.
  const TrackLane& lane = temptrackNum == 0 ? leftTracks : rightTracks;
  return lane.empty() ? nullptr : lane.back().trackCollider;
}

// Decides from the number of pieces laid what the newest one carries, at most one thing. The first
// matching rule wins: at level 4 or above outside bonus levels, piece 35 gets an obstacle although
// 7 also divides it, while piece 7 gets a passenger. Piece 8 gets a try for a key half the time,
// but piece 56 goes to passengers.
void GamePlayManager::CreateObstacles() {
  temptrackNum = engine::Random::Range(0, 2);
  createdOnLeftTrack = temptrackNum == 0;
  if (!SelectTrack()) return;
  const int n = leftTracks.laid();
  const int level = StaticClass::LevelsUnlocked();
  const bool bonus = StaticClass::inBonusLevel;

  if (n % 5 == 0 && level >= 4 && !bonus) {
    SetObstacleNum();
    SetObstaclePosRot();
    Pooling::PoolManager* pool = Pooling::PoolManager::Instance;
    engine::GameObject* obstacle =
        pool ? pool->InstantiateObstacle(currentObstacleNum, obstacleSpawnPos, engine::Quaternion::identity()) : nullptr;
    if (obstacle) {
      obstacle->transform().SetLocalEulerAngles(obstacleSpawnRot);
      if (auto* list = SelectTrack()->GetComponent<ObstaclesInTrack>()) list->Add(obstacle);
    }
    return;
  }
  if (bonus) {
    if (n % 5 == 0) CreateGoldPassenger();
    return;
  }
  if (n % 7 != 0) {
    if (n % 8 == 0 && engine::Random::Range(0, 2) == 0) CreateKey();
    return;
  }
  if (engine::Random::Range(0, 5) == 4) {
    CreateKingPassenger();
  } else {
    CreatePassengers();
  }
}

void GamePlayManager::SetObstacleNum() {
  const int level = StaticClass::LevelsUnlocked();
  const int available = Pooling::PoolManager::Instance
                            ? static_cast<int>(Pooling::PoolManager::Instance->obstacles.size())
                            : 0;
  // Levels below 5 draw from the first 4 kinds, 5 to 9 from 5, 10 to 14 from 6, and later ones
  // from all. The cap keeps the draw within the pool's list. The same index selects the pooled
  // object and its ObstacleKind, so both must be in the same order.
  int kinds = level < 5 ? 4 : level < 10 ? 5 : level < 15 ? 6 : available;
  kinds = std::min(kinds, available);
  currentObstacleNum = engine::Random::Range(0, kinds);
}

// Needs the lane and the obstacle index drawn beforehand, since both the place and the offset
// depend on them.
void GamePlayManager::SetObstaclePosRot() {
  const ObstacleKind& kind = ObstacleKindAt(currentObstacleNum);
  obstacleSpawnPos = PositionOf(SelectTrack()) + kind.offset;
  obstacleSpawnRot = kind.turn;
}

engine::Quaternion GamePlayManager::LaneTurn() const {
  return temptrackNum == 0 ? engine::Quaternion::Euler(0.0f, 180.0f, 0.0f) : engine::Quaternion::identity();
}

// Returns the place and writes the turn through rotation, which must not be null. The side follows
// temptrackNum, so piece has to come from SelectTrack under the same draw. A left piece at x 0
// puts the passenger at -0.5.
engine::Vector3 GamePlayManager::PassengerPosition(engine::GameObject* piece, engine::Quaternion* rotation) const {
  const engine::Vector3 p = PositionOf(piece);
  // Passengers wait on the outer side of their lane, facing the rails.
  *rotation = LaneTurn();
  return temptrackNum == 0 ? engine::Vector3{p.x - 0.5f, p.y, p.z} : engine::Vector3{p.x + 0.5f, p.y, p.z};
}

void GamePlayManager::CreatePassengers() {
  Pooling::PoolManager* pool = Pooling::PoolManager::Instance;
  engine::GameObject* piece = SelectTrack();
  if (!pool || !piece || pool->passengers.empty()) return;
  currentPassengerNum = engine::Random::Range(0, static_cast<int>(pool->passengers.size()));
  engine::Quaternion rotation;
  const engine::Vector3 position = PassengerPosition(piece, &rotation);
  engine::GameObject* passenger = pool->InstantiatePassengers(currentPassengerNum, position, rotation);
  // Entered in the piece's list so that ClearPiece can remove the passenger and PiecePassed can
  // wait until it is out of view.
  if (auto* list = piece->GetComponent<PassengersInTrack>()) list->Add(passenger);
}

void GamePlayManager::CreateGoldPassenger() {
  Pooling::PoolManager* pool = Pooling::PoolManager::Instance;
  engine::GameObject* piece = SelectTrack();
  if (!pool || !piece || pool->goldPassengers.empty()) return;
  engine::Quaternion rotation;
  const engine::Vector3 position = PassengerPosition(piece, &rotation);
  engine::GameObject* passenger = pool->InstantiateGoldPassengers(0, position, rotation);
  if (auto* list = piece->GetComponent<PassengersInTrack>()) list->Add(passenger);
}

// At most one is placed per run, and only above level 10; otherwise an ordinary passenger takes
// the turn. The allowance is spent only after placing, so a missing template or piece leaves it
// open.
void GamePlayManager::CreateKingPassenger() {
  if (!StaticClass::canCreateSpecialPassenger || StaticClass::LevelsUnlocked() <= 10) {
    CreatePassengers();
    return;
  }
  engine::GameObject* piece = SelectTrack();
  if (!piece || !kingPassenger) return;
  engine::Quaternion rotation;
  const engine::Vector3 position = PassengerPosition(piece, &rotation);
  engine::Instantiate(kingPassenger, {.position = position, .rotation = rotation});
  StaticClass::canCreateSpecialPassenger = false;
}

// Needs level 5 or higher and the run's single allowance, which Gamestart renews. The key floats
// 0.5 above the piece.
void GamePlayManager::CreateKey() {
  if (StaticClass::LevelsUnlocked() <= 4 || !StaticClass::canCreateKey) return;
  engine::GameObject* piece = SelectTrack();
  if (!piece || !key) return;
  const engine::Vector3 p = PositionOf(piece);
  engine::Instantiate(key, {.position = engine::Vector3{p.x, p.y + 0.5f, p.z}, .rotation = LaneTurn()});
  StaticClass::canCreateKey = false;
}

// Both flags change together because Update requires startGame set and inPauseState clear; Resume
// must undo both. Clearing startGame also stops the camera in LateUpdate.
void GamePlayManager::Pause() {
  state_.startGame = false;
  state_.inPauseState = true;
}

void GamePlayManager::Resume() {
  state_.startGame = true;
  state_.inPauseState = false;
}

// Leaves inPauseState alone, so a run that is also paused still refuses taps until Resume.
void GamePlayManager::Revived() {
  state_.startGame = true;
  state_.inReviveState = false;
}
