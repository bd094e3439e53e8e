#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Signal.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"
#include "run/RunState.h"
#include "run/Track.h"
#include "run/TrackLane.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

/// The controller of the run scene: starts a run, places the chosen train, keeps the run's
/// counters, lays track, scenery and what stands on the track, turns a tap into a lane switch
/// and keeps the camera behind the train. One per run scene, reachable through Instance.
///
/// Geometry: the railway runs along +z, y is up, the right lane lies 1.229 to the +x side of the
/// left lane and pieces are laid every 4 units.
class GamePlayManager : public engine::Component {
 public:
  /// The run manager of the current run scene; set when it is made.
  static inline GamePlayManager* Instance = nullptr;

  static constexpr float kLaneOffset = 1.229f;
  static constexpr float kPieceLength = 4.0f;

  /// Starts the run: train, first track and scenery, flags and the passenger target.
  void Gamestart();
  /// Places a copy of the selected train at the template's own position.
  void SpawnTrain();
  void DestroyOldTrain();
  /// Sets the level's stored passenger target and shows the passenger counter.
  void SetPassengerTarget();
  void PlayGiftBoxOpenSound();
  void PlayTrainUnlockSound();
  /// Points the shared coin-effect target at the menu's gold counter and shows the coin
  /// effect, which flies coins there from StaticClass::mCoinEffectStartPos.
  void StartMenuCoinEffect();

  // Track and scenery.
  /// Lays one batch of tracksCreatedAtATime pieces on both lanes.
  void SpawnStraightPaths();
  /// Lays batches until the laid track reaches at least one batch (tracksCreatedAtATime
  /// pieces) beyond the train's engine. Runs every physics step, so that neither a lane
  /// switch nor a booster can let the train drive off the end of the track.
  void KeepTrackAhead();
  /// How far the laid track reaches beyond the train's engine, in world units; 0 without a
  /// train or an anchor.
  float TrackAhead() const;
  /// Moves the next scenery block ahead of the last one, then runs the clean-up.
  void CreateThemes();
  /// Redraws tempThemeCount until it differs from prevThemeCount.
  void CheckRepeat();
  /// From the third block on, hides the first deleteMinimumTracks pieces of each lane.
  void DestroyingOldThemesAndTracks();

  // What the train has passed.
  /// World z behind which nothing can be seen any more: the camera looks ahead down the
  /// railway and never behind itself, and this lies a piece's length behind the camera, which
  /// covers its shake and a frame's travel. Lowest float without a camera.
  float PassedLine() const;
  /// Gives back what lies wholly behind PassedLine: the oldest pieces of both lanes with what
  /// stands on them go back to the pool manager and leave the lane lists, and curved pieces
  /// are destroyed. Never the pieces the next lane switch may move, nor the piece the train
  /// crossed last. Runs every physics step, before the track is topped up.
  void RecyclePassed();

  // What stands on the track.
  /// Decides what the pair of pieces just laid carries.
  void CreateObstacles();
  /// The collider object of the newest piece of the drawn lane.
  engine::GameObject* SelectTrack() const;
  void SetObstacleNum();
  void SetObstaclePosRot();
  void CreatePassengers();
  void CreateGoldPassenger();
  void CreateKingPassenger();
  void CreateKey();

  /// A tap at (px, py) in screen pixels (origin bottom left) on a screen h pixels high lands
  /// where lane-switch taps are taken.
  static bool InTapArea(int px, int py, int h);
  /// The lane switch of a tap that got past the filter; what the frame's tap handling runs.
  void HandleTap();

  /// What the run is at. Pages read it here and change it only through the operations below.
  const RunState& state() const { return state_; }
  /// The run's own components (the train and its triggers) keep the state up to date here.
  RunState& mutableState() { return state_; }
  /// Gold of this run as the level complete page pays it, passenger bonus included.
  void SetGoldCount(std::int16_t gold) { state_.GoldCount = gold; }
  /// The train moves and taps count from now on (the count-down ended, a revive was declined).
  void StartDriving() { state_.startGame = true; }
  /// The pause page opened: the train stops.
  void Pause();
  /// The pause page closed: the train moves again.
  void Resume();
  /// A revive video was watched: the crashed run goes on.
  void Revived();

  // Lanes and scenery.
  /// Piece i of a lane is the i-th piece laid on it in the run; what the train has passed is
  /// dropped from the front (RecyclePassed).
  TrackLane leftTracks;
  TrackLane rightTracks;
  int currentTracksCreated = 0;
  int tracksCreatedAtATime = 20;
  int deleteMinimumTracks = 20;
  std::int16_t totalThemesCreated = 0;
  int prevThemeCount = 0;
  std::int16_t tempThemeCount = 0;

  // Placement state of the spawning rhythm.
  int temptrackNum = 0;
  bool createdOnLeftTrack = true;
  int currentObstacleNum = 0;
  engine::Vector3 obstacleSpawnPos;
  engine::Vector3 obstacleSpawnRot;
  int currentPassengerNum = 0;

  // Scene-supplied templates and anchors.
  std::vector<engine::Prefab> trains;
  std::vector<engine::Prefab> blasts;
  engine::Prefab leftCurvedPath;
  engine::Prefab rightCurvedPath;
  /// The curved templates' own positions, which serve as anchors of the pieces placed.
  engine::Vector3 leftCurvedPathPosition;
  engine::Vector3 rightCurvedPathPosition;
  engine::GameObject* straightPath = nullptr;
  std::vector<engine::GameObject*> themes;
  engine::Prefab kingPassenger;
  engine::Prefab key;
  engine::Prefab keyEffect;
  engine::Prefab flag;
  engine::GameObject* myCamera = nullptr;
  engine::GameObject* loadingPage = nullptr;
  std::vector<engine::GameObject*> tutoObjs;
  std::vector<engine::GameObject*> helpTexts;
  engine::GameObject* boosterUI = nullptr;
  engine::GameObject* boosterImage = nullptr;
  engine::GameObject* magnetUI = nullptr;
  engine::GameObject* magnetImage = nullptr;
  engine::GameObject* goldCoinEffect = nullptr;
  engine::GameObject* goldCoinEffectPlayArea = nullptr;
  engine::GameObject* goldCoinEffectMenu = nullptr;

  // Sounds.
  engine::AudioSource* coinSound = nullptr;
  engine::AudioSource* keySound = nullptr;
  engine::AudioSource* boosterSound = nullptr;
  engine::AudioSource* boostSound = nullptr;
  engine::AudioSource* WinCheerSound = nullptr;
  engine::AudioSource* crashSound = nullptr;
  engine::AudioSource* highScoreSound = nullptr;
  engine::AudioSource* gamePlayBgsound = nullptr;
  engine::AudioSource* trackShiftSound = nullptr;
  engine::AudioSource* timerSound = nullptr;
  engine::AudioSource* levelUpSound = nullptr;
  engine::AudioSource* starFillSound = nullptr;
  engine::AudioSource* coinBlastSound = nullptr;
  engine::AudioSource* trainUnlockSound = nullptr;
  engine::AudioSource* GiftBoxOpenSound = nullptr;
  engine::AudioClip gamePlayBG;
  engine::AudioClip gamePlayBonusBG;
  engine::AudioClip coinClipPassenger;
  engine::AudioClip coinClipGoldPassenger;
  engine::AudioClip starSound1;
  engine::AudioClip starSound2;
  engine::AudioClip starSound3;
  std::vector<engine::AudioClip> trainUnlockClips;
  std::vector<engine::AudioClip> giftBoxOpenClips;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  RunState state_;

  bool NormalRun() const;
  engine::GameObject* PlaceCurvedPiece(bool leftPiece, float z);
  void SilenceChildren(const Track& track);
  void RelayBothLanes(int k);
  /// Hides a piece's obstacles, then its passengers, then the piece itself.
  static void ClearPiece(const Track& track);
  bool PiecePassed(const Track& track, float line) const;
  void RecyclePassedPieces(float line);
  void RecyclePassedCurves(float line);
  engine::Quaternion LaneTurn() const;
  engine::Vector3 PassengerPosition(engine::GameObject* piece, engine::Quaternion* rotation) const;

  /// Held while the run manager exists: the menu video's reward ends in this run's coin effect.
  engine::ScopedConnection menuCoinEffect_;
  // The curved pieces placed in the run and not yet passed, in the order placed.
  std::deque<engine::ObjectId> curves_;
};
