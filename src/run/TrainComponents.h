#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenTypes.h"

namespace engine {
class GameObject;
}
class TrainMovement;

/// What a train's trigger volume touches, told apart by tag: track triggers that count
/// distance, lay track and offer lane switches; coins, passengers, keys, king passengers and
/// magnets; obstacles and side walls; the tutorial's markers. Also sets the speed from the
/// distance run and starts the level-complete and level-fail sequences. Sits on the train's
/// engine, next to the trigger volume.
class TrainComponents : public engine::Component {
 public:
  /// The train of the current run; set when it is made.
  static inline TrainComponents* _instance = nullptr;

  /// Sets the speed from the run's distance (not during a booster).
  void ChangingTrainSpeed();
  /// Flies the passenger to the engine, then PassengerOff.
  void PassengerClimbing(engine::GameObject* passenger);
  /// Hides the passenger collected last and makes it collectable again for its pool.
  void PassengerOff();
  /// Stops the run and offers the one revive of the run; the obstacle is hidden.
  void ShowRevive(engine::GameObject* obstacle);
  /// Blows the train up and reloads the run scene 1.5 s later.
  void ShowLevelFail();
  void ShowGoldAddingEffect();
  void SetBooster();
  void OffBooster();
  void OffMagnet();
  /// Hides the coin collected last.
  void DestroyCoin();
  void DestroyKeyEffect();
  /// Reloads the run scene through the loading page.
  void LoadMenu();
  /// Pulls coins within 15 units towards the train; runs every frame while a magnet is on.
  void MovingGoldInMagnetState();

  /// Spawn triggers of straight and curved pieces crossed in this run. Track laying does not
  /// hang on it: the run manager keeps a batch laid ahead of the train (KeepTrackAhead).
  std::int16_t pathHitCount = 0;
  std::int16_t listIndex = 0;
  float currentTrainSpeed = 7.5f;
  engine::ObjectId currentCoin;
  engine::ObjectId currentPassenger;
  engine::ObjectId keyEffect;
  engine::Vector3 keyEffectPos{1.65f, 0.0f, 0.0f};
  engine::Vector3 flagPos{5.0f, -0.5f, 0.0f};
  std::vector<engine::GameObject*> allObstacles;

  /// The speed of the speed table for a distance of d pieces.
  static float SpeedForDistance(int d);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  TrainMovement* Mover() const;
  int IndexInRunningLane(const engine::GameObject* collider) const;
  void UpdatePassengerCounter() const;
  void LevelComplete();
  void HideAllObstacles();
  void OnSpawnCollider(engine::GameObject& trigger);
  void OnCurvedSpawnCollider(engine::GameObject& trigger);
  void OnCoin(engine::GameObject& coin);
  void OnGoldPassenger(engine::Collider& trigger);
  void OnPassenger(engine::Collider& trigger);
  void OnKingPassenger(engine::GameObject& trigger);
  void OnMagnet();
  void OnKey(engine::GameObject& keyObject);
  void OnObstacle(engine::GameObject& obstacle);
  void OnTutorialMarker(bool first);

  engine::TweenHandle boosterBar_;
  engine::TweenHandle magnetBar_;
};
