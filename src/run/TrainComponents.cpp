/*
 * Turns trigger contacts into changes of the run state, with pickup effects, timed boosts and the
 * two ways a run ends. OnTriggerEnter matches the touched object's tag against a table and calls
 * one handler, which writes the counters and flags held by GamePlayManager. Longer effects end
 * through tween completions or Invoke callbacks, which come back later to methods such as
 * OffBooster and PassengerOff. The handlers use the manager unchecked because OnTriggerEnter has
 * already tested it; methods entered from timers or frames test it themselves.
 */
#include "run/TrainComponents.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "run/GamePlayManager.h"
#include "run/InRunPages.h"
#include "run/Tags.h"
#include "run/TrainMovement.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

// Above the 11 that SpeedForDistance tops out at, so a booster outruns the fastest normal pace.
constexpr float kBoosterSpeed = 20.0f;
// The x scale of a full bar. The tweens shrink it from here to 0, so the bar's width shows the
// time left.
constexpr float kBarFullScale = 3.0f;
// Counted from the pickup. SetBooster raises the speed 0.75 s later, so the fast part lasts about
// 4.25 s.
constexpr float kBoosterTime = 5.0f;
constexpr float kMagnetTime = 15.0f;
constexpr float kMagnetRadius = 15.0f;
constexpr float kPassengerBoardedHeight = -1.67f;
constexpr int kMaxKeys = 3;

void Play(engine::AudioSource* source) {
  if (source) source->Play();
}

// Puts only x back to full, matching the tweens, which shrink just that axis. A null bar is
// ignored, so OffBooster and OffMagnet also work in a run without the images.
void SetBarFull(engine::GameObject* bar) {
  if (!bar) return;
  engine::Vector3 scale = bar->transform().localScale();
  scale.x = kBarFullScale;
  bar->transform().SetLocalScale(scale);
}

// Trigger volumes sit on a child, so the track piece or the passenger itself is one level up.
// Gives null for an object without a parent.
engine::GameObject* ParentOf(engine::GameObject& object) {
  engine::Transform* parent = object.transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

void TrainComponents::Awake() { _instance = this; }

void TrainComponents::OnDestroy() {
  // If a newer train has already registered itself, its pointer must survive the end of the old
  // one.
  if (_instance == this) _instance = nullptr;
}

void TrainComponents::Update() {
  const GamePlayManager* run = GamePlayManager::Instance;
  if (run && run->state().inMagnetState) MovingGoldInMagnetState();
}

// Looked up at each call and possibly null; callers then leave the speed alone.
TrainMovement* TrainComponents::Mover() const { return gameObject().GetComponentInParent<TrainMovement>(); }

// The bounds are inclusive and tested in rising order, so the first that fits wins: 10 gives 8, 11
// gives 8.5, 25 gives 9, 26 gives 10, and 51 or more gives 11.
float TrainComponents::SpeedForDistance(int d) {
  if (d <= 10) return 8.0f;
  if (d <= 15) return 8.5f;
  if (d <= 25) return 9.0f;
  if (d <= 40) return 10.0f;
  if (d <= 50) return 10.5f;
  return 11.0f;
}

void TrainComponents::ChangingTrainSpeed() {
  const GamePlayManager* run = GamePlayManager::Instance;
  // During a booster currentTrainSpeed must keep the normal pace, because OffBooster restores the
  // mover's speed from it.
  if (!run || run->state().inBoosterState) return;
  currentTrainSpeed = SpeedForDistance(run->state().distanceCount);
  if (TrainMovement* mover = Mover()) mover->trainSpeed = currentTrainSpeed;
}

// Finds the number of the piece whose trackCollider is this very object, in the lane the train
// runs on. Gives -1 when that lane does not hold it.
int TrainComponents::IndexInRunningLane(const engine::GameObject* collider) const {
  const GamePlayManager* run = GamePlayManager::Instance;
  if (!run || !collider) return -1;
  const TrackLane& lane = run->state().currentRunningOnLeftTrack ? run->leftTracks : run->rightTracks;
  // The train nearly always crosses the piece after the one it crossed last: look there first.
  const int first = lane.first();
  const int n = lane.laid();
  // The window covers up to three pieces from the last index on, but never one already dropped:
  // with listIndex 7, first 5 and n 20 it tries 7, 8 and 9. After a failed search listIndex is -1,
  // the upper bound becomes 2, and with first 5 the window is empty.
  for (int i = std::max(first, static_cast<int>(listIndex)); i < std::min(n, listIndex + 3); ++i) {
    if (lane[i].trackCollider == collider) return i;
  }
  // The full scan catches what the window misses, such as the first crossing after a lane switch,
  // where the numbers of the two lanes can differ.
  for (int i = first; i < n; ++i) {
    if (lane[i].trackCollider == collider) return i;
  }
  return -1;
}

void TrainComponents::UpdatePassengerCounter() const {
  if (const GamePlayManager* run = GamePlayManager::Instance) {
    InRunPages::ShowPassengerCounter(run->state().passengerCount, StaticClass::CurrentPassengerTarget());
  }
}

void TrainComponents::OnTriggerEnter(engine::Collider& other) {
  GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return;
  using Handler = void (*)(TrainComponents&, engine::Collider&, GamePlayManager&);
  // The lambdas capture nothing, so each converts to a plain function pointer and the table can be
  // constexpr. Being written inside a member function, they may call the private handlers. A new
  // tag needs its row here to have an effect.
  static constexpr struct {
    const char* tag;
    Handler handle;
  } kHandlers[] = {
      {tag::SpawnCollider, [](TrainComponents& t, engine::Collider& c, GamePlayManager&) { t.OnSpawnCollider(c.gameObject()); }},
      {tag::CurvedSpawnCollider,
       [](TrainComponents& t, engine::Collider& c, GamePlayManager&) { t.OnCurvedSpawnCollider(c.gameObject()); }},
      {tag::DoNotSpawnCollider, [](TrainComponents&, engine::Collider&, GamePlayManager& r) { r.mutableState().onCurvedTrack = false; }},
      {tag::CurvedDoNotSpawnCollider,
       [](TrainComponents&, engine::Collider&, GamePlayManager& r) { r.mutableState().spawnCurvedPath = false; }},
      {tag::Gold, [](TrainComponents& t, engine::Collider& c, GamePlayManager&) { t.OnCoin(c.gameObject()); }},
      {tag::GoldPassenger, [](TrainComponents& t, engine::Collider& c, GamePlayManager&) { t.OnGoldPassenger(c); }},
      {tag::Passenger, [](TrainComponents& t, engine::Collider& c, GamePlayManager&) { t.OnPassenger(c); }},
      {tag::Booster, [](TrainComponents& t, engine::Collider& c, GamePlayManager&) { t.OnKingPassenger(c.gameObject()); }},
      {tag::Magnet, [](TrainComponents& t, engine::Collider&, GamePlayManager&) { t.OnMagnet(); }},
      {tag::Key, [](TrainComponents& t, engine::Collider& c, GamePlayManager&) { t.OnKey(c.gameObject()); }},
      {tag::ThemeSpawner, [](TrainComponents&, engine::Collider&, GamePlayManager& r) { r.CreateThemes(); }},
      {tag::Barracades, [](TrainComponents& t, engine::Collider& c, GamePlayManager&) { t.OnObstacle(c.gameObject()); }},
      {tag::SideWalls, [](TrainComponents& t, engine::Collider&, GamePlayManager&) { t.ShowLevelFail(); }},
      {tag::Tutorial1, [](TrainComponents& t, engine::Collider&, GamePlayManager&) { t.OnTutorialMarker(true); }},
      {tag::Tutorial2, [](TrainComponents& t, engine::Collider&, GamePlayManager&) { t.OnTutorialMarker(false); }},
      {tag::Tutorial3,
       [](TrainComponents&, engine::Collider&, GamePlayManager& r) {
         // TrainMovement stands still while startGame is false, so the train waits here.
         r.mutableState().startGame = false;
         InRunPages::TutorialDriveClick();
       }},
  };
  const std::string& touched = other.gameObject().tag();
  // The first match ends the search, so one contact runs one handler; a tag missing from the table
  // has no effect.
  for (const auto& handler : kHandlers) {
    if (touched == handler.tag) {
      handler.handle(*this, other, *run);
      return;
    }
  }
}

void TrainComponents::OnSpawnCollider(engine::GameObject& trigger) {
  GamePlayManager& run = *GamePlayManager::Instance;
  // Hidden first, so the same piece cannot count again until something shows its trigger anew.
  trigger.SetActive(false);
  run.mutableState().currentHitPath = ParentOf(trigger);
  // The trigger's parent is the object the lane stores as trackCollider, which is what the search
  // compares. The result also sets where the next search starts.
  listIndex = static_cast<std::int16_t>(IndexInRunningLane(run.state().currentHitPath));
  if (InRunPages::Exist()) ++run.mutableState().distanceCount;
  ++pathHitCount;
  if (StaticClass::canSpawnPaths) run.mutableState().spawnCurvedPath = true;
  // Must follow the count: the crossing that takes the distance from 10 to 11 already sets 8.5.
  ChangingTrainSpeed();
}

// Counts the piece as a straight one does but leaves the speed as it is; the added distance shows
// at the next ChangingTrainSpeed. onCurvedTrack stays set until the train touches a
// DoNotSpawnCollider.
void TrainComponents::OnCurvedSpawnCollider(engine::GameObject& trigger) {
  GamePlayManager& run = *GamePlayManager::Instance;
  run.mutableState().currentHitPath = ParentOf(trigger);
  run.mutableState().onCurvedTrack = true;
  listIndex = static_cast<std::int16_t>(IndexInRunningLane(run.state().currentHitPath));
  ++run.mutableState().distanceCount;
  ++pathHitCount;
  if (StaticClass::canSpawnPaths) run.mutableState().spawnCurvedPath = true;
}

void TrainComponents::OnCoin(engine::GameObject& coin) {
  GamePlayManager& run = *GamePlayManager::Instance;
  currentCoin = coin.id();
  ++run.mutableState().GoldCount;
  // MovingGoldInMagnetState sets coin positions every frame and would fight the hop, so with a
  // magnet on the coin vanishes at once.
  if (run.state().inMagnetState) {
    coin.SetActive(false);
  } else {
    // Each coin hides itself at the end of its own hop, so two coins taken within the hop's
    // time both disappear.
    const engine::ObjectId id = coin.id();
    // The completion keeps the engine and the id rather than the coin itself, because the coin may
    // be gone when the hop ends; the lookup then gives null and nothing is hidden.
    engine::Engine* engine = &coin.engine();
    // Only y is tweened, so the zeros for x and z do not matter: a coin at height 2 rises to 3.5
    // on the spot.
    engine::Tween::MoveTo(coin, {.to = {0.0f, coin.transform().position().y + 1.5f, 0.0f},
                                 .axes = engine::Axes::y,
                                 .time = 0.1f,
                                 .ease = engine::EaseType::easeOutCubic,
                                 .onComplete = [engine, id] {
                                   if (engine::GameObject* hopped = engine->FindObject(id)) hopped->SetActive(false);
                                 }});
  }
  if (InRunPages::Exist()) InRunPages::ShowGoldCollected(run.state().GoldCount);
  Play(run.coinSound);
}

void TrainComponents::OnGoldPassenger(engine::Collider& trigger) {
  GamePlayManager& run = *GamePlayManager::Instance;
  // Switched off at once so that one passenger cannot board twice; PassengerOff switches the box
  // on again once the passenger is hidden.
  trigger.SetEnabled(false);
  ++run.mutableState().passengerCount;
  InRunPages::ShowGoldCollected(run.state().passengerCount * 10);
  UpdatePassengerCounter();
  engine::GameObject* passenger = ParentOf(trigger.gameObject());
  currentPassenger = passenger ? passenger->id() : engine::ObjectId{};
  PassengerClimbing(passenger);
  // The flight to the engine takes 0.2 s, so the coin effect starts after the passenger has
  // arrived.
  Invoke("ShowGoldAddingEffect", 0.5f, [this] { ShowGoldAddingEffect(); });
  // Reaching the target ends the level only once the stored tutorial flag is true. Before that the
  // count may run past the target, which the >= allows for.
  if (run.state().passengerCount >= StaticClass::CurrentPassengerTarget() && StoredFlag::IsTrue(StaticClass::TutorialCompleted())) {
    LevelComplete();
  }
}

void TrainComponents::OnPassenger(engine::Collider& trigger) {
  GamePlayManager& run = *GamePlayManager::Instance;
  trigger.SetEnabled(false);
  engine::GameObject* passenger = ParentOf(trigger.gameObject());
  currentPassenger = passenger ? passenger->id() : engine::ObjectId{};
  if (passenger) {
    // Only the height changes, and it must change before PassengerClimbing, since the flight
    // starts from where the passenger stands.
    engine::Vector3 local = passenger->transform().localPosition();
    local.y = kPassengerBoardedHeight;
    passenger->transform().SetLocalPosition(local);
  }
  PassengerClimbing(passenger);
  ++run.mutableState().passengerCount;
  // The stored total grows only while this flag is set; the run's own count grows either way.
  if (StoredFlag::IsTrue(StaticClass::CanCountPassengers())) {
    StaticClass::SetTotalPassengersCollected(StaticClass::TotalPassengersCollected() + 1);
  }
  InRunPages::ShowGoldCollected(run.state().passengerCount * 15);
  UpdatePassengerCounter();
  if (engine::GameObject* counter = InRunPages::PassengerCounter()) {
    engine::Tween::PunchScale(counter, {.amount = {1.1f, 1.1f, 0.0f}, .time = 0.25f, .ease = engine::EaseType::linear});
  }
  ShowGoldAddingEffect();
  if (run.state().passengerCount >= StaticClass::CurrentPassengerTarget() && StoredFlag::IsTrue(StaticClass::TutorialCompleted())) {
    LevelComplete();
    // OnObstacle does not look at levelCompleted, so a contact during the win sequence would still
    // count as a crash. Hidden obstacles cannot cause one.
    HideAllObstacles();
    // A booster may still have the blur switched on.
    Show(InRunPages::BlurEffectImage(), false);
  }
}

void TrainComponents::OnKingPassenger(engine::GameObject& trigger) {
  GamePlayManager& run = *GamePlayManager::Instance;
  engine::GameObject* passenger = ParentOf(trigger);
  currentPassenger = passenger ? passenger->id() : engine::ObjectId{};
  PassengerClimbing(passenger);
  // Set at the pickup, before the speed rises, so obstacles met during the 0.75 s lead-in are
  // already knocked away and ChangingTrainSpeed already holds back.
  run.mutableState().inBoosterState = true;
  Invoke("SetBooster", 0.75f, [this] { SetBooster(); });
  if (run.boosterImage) {
    // A second king passenger starts the bar afresh instead of racing the first one.
    engine::Tween::Cancel(boosterBar_);
    SetBarFull(run.boosterImage);
    // The bar is also the clock: the end of its 5 s shrink calls OffBooster. Without an image
    // there is no tween, and the Invoke below keeps the same time.
    boosterBar_ = engine::Tween::ScaleTo(run.boosterImage, {.to = {0.0f, 0.0f, 0.0f},
                                                            .axes = engine::Axes::x,
                                                            .time = kBoosterTime,
                                                            .ease = engine::EaseType::linear,
                                                            .onComplete = [this] { OffBooster(); }});
  } else {
    Invoke("OffBooster", kBoosterTime, [this] { OffBooster(); });
  }
  if (InRunPages::Exist()) InRunPages::ShowSpecialPassengerText(InRunPages::ImageKingOnBoard());
  Play(run.boosterSound);
  if (StoredFlag::IsTrue(StaticClass::CanCountKingPassengers())) {
    StaticClass::SetTotalKingPassengersCollected(StaticClass::TotalKingPassengersCollected() + 1);
  }
}

void TrainComponents::OnMagnet() {
  GamePlayManager& run = *GamePlayManager::Instance;
  Show(run.magnetUI, true);
  // From the next Update on this flag lets the coin pull run, until OffMagnet clears it.
  run.mutableState().inMagnetState = true;
  if (run.magnetImage) {
    // The old tween would end the magnet early: with a second magnet taken after 10 s, it would
    // call OffMagnet 5 s later instead of 15.
    engine::Tween::Cancel(magnetBar_);
    SetBarFull(run.magnetImage);
    magnetBar_ = engine::Tween::ScaleTo(run.magnetImage, {.to = {0.0f, 0.0f, 0.0f},
                                                          .axes = engine::Axes::x,
                                                          .time = kMagnetTime,
                                                          .ease = engine::EaseType::linear,
                                                          .onComplete = [this] { OffMagnet(); }});
  } else {
    Invoke("OffMagnet", kMagnetTime, [this] { OffMagnet(); });
  }
  Play(run.boosterSound);
}

void TrainComponents::OnKey(engine::GameObject& keyObject) {
  GamePlayManager& run = *GamePlayManager::Instance;
  if (run.keyEffect) {
    engine::GameObject* effect = engine::Instantiate(run.keyEffect, {.parent = &transform()});
    if (effect) {
      // As a child of the train the effect rides along, so its place is an offset from the train
      // and not a point in the world.
      effect->transform().SetLocalPosition(keyEffectPos);
      effect->SetActive(true);
      keyEffect = effect->id();
    }
  }
  keyObject.SetActive(false);
  // At three the stored count stays put, while the key still vanishes and plays its effect and
  // sound.
  if (StaticClass::KeysCollected() < kMaxKeys) StaticClass::SetKeysCollected(StaticClass::KeysCollected() + 1);
  Play(run.keySound);
  Invoke("DestroyKeyEffect", 2.0f, [this] { DestroyKeyEffect(); });
}

// Outside a booster a contact is a crash, which offers the revive or, if that is used up, fails
// the run. During a booster the obstacle is thrown aside and the run goes on.
void TrainComponents::OnObstacle(engine::GameObject& obstacle) {
  GamePlayManager& run = *GamePlayManager::Instance;
  if (!run.state().inBoosterState) {
    if (StoredFlag::IsTrue(StaticClass::VibrationStatus())) engine::Device::Vibrate();
    if (StaticClass::usedRevive) {
      ShowLevelFail();
    } else {
      ShowRevive(&obstacle);
    }
    return;
  }
  auto* body = obstacle.GetComponent<engine::Rigidbody>();
  // Without a rigidbody there is nothing to push, so the obstacle stays as it is.
  if (!body) return;
  // Frozen axes would swallow both the push and gravity, so they are released first.
  body->SetConstraints(engine::RigidbodyConstraints::None);
  body->SetUseGravity(true);
  const float a = static_cast<float>(engine::Random::Range(-2, 2));
  const float b = static_cast<float>(engine::Random::Range(0, 2));
  const float m = static_cast<float>(engine::Random::Range(500, 750));
  // The draws give a direction and a strength: a 1, b 0 and m 600 make the force (600, 0, 600).
  // The z part is positive for every draw.
  body->AddForce(engine::Vector3{a, b, 1.0f} * m);
}

// Either tutorial flag makes TrainMovement return early, so the train waits at the marker until
// the flag is cleared.
void TrainComponents::OnTutorialMarker(bool first) {
  GamePlayManager& run = *GamePlayManager::Instance;
  (first ? StaticClass::inTutorial1 : StaticClass::inTutorial2) = true;
  // The marker's hint replaces whatever hint stood before it: one text at a time in one place.
  for (engine::GameObject* hint : run.helpTexts) Show(hint, false);
  // The hint is the fifth entry; with a shorter list the old hints go and no new one appears.
  if (run.helpTexts.size() > 4) Show(run.helpTexts[4], true);
  run.mutableState().spawnCurvedPath = true;
}

void TrainComponents::PassengerClimbing(engine::GameObject* passenger) {
  if (!passenger) return;
  // A tween still running on the passenger would fight the flight over its position.
  engine::Tween::CancelAll(passenger);
  // The target is fixed when the flight starts, so the passenger heads for where the engine was at
  // that moment. Without a known engine this object's own position serves.
  const engine::Vector3 target = GamePlayManager::Instance && GamePlayManager::Instance->state().currentTrainEngine
                                     ? GamePlayManager::Instance->state().currentTrainEngine->transform().position()
                                     : transform().position();
  // PassengerOff takes no argument and goes by currentPassenger, so callers must set that id
  // before they start the flight.
  engine::Tween::MoveTo(passenger, {.to = target,
                                    .time = 0.2f,
                                    .ease = engine::EaseType::easeInBack,
                                    .onComplete = [this] { PassengerOff(); }});
}

void TrainComponents::PassengerOff() {
  engine::GameObject* passenger = gameObject().engine().FindObject(currentPassenger);
  if (!passenger) return;
  passenger->SetActive(false);
  if (passenger->transform().childCount() > 0) {
    // Comes after the hiding: a box enabled on a passenger still shown could be touched and
    // counted again on the spot.
    if (auto* box = passenger->transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>()) {
      box->SetEnabled(true);
    }
  }
}

void TrainComponents::DestroyCoin() {
  if (engine::GameObject* coin = gameObject().engine().FindObject(currentCoin)) coin->SetActive(false);
}

void TrainComponents::DestroyKeyEffect() {
  engine::Destroy(gameObject().engine().FindObject(keyEffect));
  // Cleared so that the id no longer names the destroyed effect.
  keyEffect = {};
}

void TrainComponents::ShowGoldAddingEffect() {
  const GamePlayManager* run = GamePlayManager::Instance;
  if (!run || !run->goldCoinEffect) return;
  // Start and target are stored before the effect is switched on, so whatever runs on its
  // activation already finds them.
  StaticClass::mCoinEffectStartPos = run->goldCoinEffect->transform().position();
  StaticClass::mCoinEffectTarget = run->goldCoinEffectPlayArea ? run->goldCoinEffectPlayArea->id() : engine::ObjectId{};
  run->goldCoinEffect->SetActive(true);
}

void TrainComponents::SetBooster() {
  GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return;
  Show(run->boosterUI, true);
  // Only the mover's speed changes; currentTrainSpeed keeps the normal pace for OffBooster.
  if (TrainMovement* mover = Mover()) mover->trainSpeed = kBoosterSpeed;
  Show(InRunPages::BlurEffectImage(), true);
  Play(run->boostSound);
}

void TrainComponents::OffBooster() {
  GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return;
  SetBarFull(run->boosterImage);
  Show(run->boosterUI, false);
  // Goes back to the pace from before the booster, such as 9 at distance 20. If the distance has
  // reached 30 by now, the next ChangingTrainSpeed brings 10.
  if (TrainMovement* mover = Mover()) mover->trainSpeed = currentTrainSpeed;
  run->mutableState().inBoosterState = false;
  Show(InRunPages::BlurEffectImage(), false);
  Show(InRunPages::ImageKingOnBoard(), false);
}

void TrainComponents::OffMagnet() {
  GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return;
  SetBarFull(run->magnetImage);
  Show(run->magnetUI, false);
  run->mutableState().inMagnetState = false;
}

void TrainComponents::MovingGoldInMagnetState() {
  const GamePlayManager* run = GamePlayManager::Instance;
  // Update tests the flag too, but this method is public and can be called from elsewhere.
  if (!run || !run->state().inMagnetState) return;
  const engine::Vector3 train = transform().position();
  // The part of the remaining way covered in this frame: at speed 5 and a frame of 0.02 s it is
  // 0.1, so a coin 10 units away moves 1 unit, and one 5 units away moves 0.5.
  const float share = run->state().coinsTravelSpeed * engine::Time::deltaTime();
  for (engine::Collider* collider : engine::Physics::OverlapSphere(train, kMagnetRadius)) {
    engine::GameObject& coin = collider->gameObject();
    if (!coin.CompareTag(tag::Gold)) continue;
    const engine::Vector3 p = coin.transform().position();
    // The target takes the coin's own y, so coins slide in level at the height they had.
    coin.transform().SetPosition(engine::Vector3::Lerp(p, {train.x, p.y, train.z}, share));
  }
}

void TrainComponents::LevelComplete() {
  GamePlayManager& run = *GamePlayManager::Instance;
  // A run goes on after a crash only through the revive, so an unused one stands for a level
  // without a crash. With three levels or fewer unlocked nothing is stored.
  if (!StaticClass::usedRevive && StaticClass::LevelsUnlocked() > 3) {
    StaticClass::SetCompletedLevelWithoutCrash(StoredFlag::kTrue);
  }
  // Stops the train from the next physics step on.
  run.mutableState().levelCompleted = true;
  if (run.flag) {
    if (engine::GameObject* flag = engine::Instantiate(run.flag, {.parent = &transform()})) {
      flag->transform().SetLocalPosition(flagPos);
      flag->transform().SetRotation(engine::Quaternion::identity());
    }
  }
  for (engine::GameObject* effect : InRunPages::WinEffects()) Show(effect, true);
  // Leaves the win effects 3.5 s on screen before the page comes up.
  Invoke("ShowLevelComplete", 3.5f, [] { InRunPages::ShowLevelComplete(); });
  if (run.gamePlayBgsound) run.gamePlayBgsound->Stop();
  Play(run.WinCheerSound);
}

void TrainComponents::ShowRevive(engine::GameObject* obstacle) {
  GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return;
  run->mutableState().inReviveState = true;
  // Halts the train without setting levelFailed, so the run can still be resumed.
  run->mutableState().startGame = false;
  // Left in place, the same obstacle would be in the way again after the revive.
  Show(obstacle, false);
  InRunPages::ShowRevivePopup();
}

void TrainComponents::HideAllObstacles() {
  // Searched anew at each call, since an older list would miss obstacles laid after it was made.
  allObstacles = engine::GameObject::FindGameObjectsWithTag(tag::Barracades);
  for (engine::GameObject* obstacle : allObstacles) obstacle->SetActive(false);
}

void TrainComponents::ShowLevelFail() {
  GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return;
  // Statics outlive the scene, so without this reset the next run would start with its revive
  // already used.
  StaticClass::usedRevive = false;
  run->mutableState().levelFailed = true;
  Show(run->state().currentTrain, false);
  const int index = StaticClass::currentSelectedTrain;
  // An index without a blast skips just the explosion; the rest of the sequence still runs.
  if (index >= 0 && static_cast<std::size_t>(index) < run->blasts.size()) {
    const engine::Vector3 at = run->state().currentTrainEngine ? run->state().currentTrainEngine->transform().position()
                                                       : transform().position();
    // Made without a parent, because a child of the train just hidden would be hidden with it.
    engine::GameObject* blast = engine::Instantiate(run->blasts[static_cast<std::size_t>(index)],
                                                    {.position = at, .rotation = engine::Quaternion::identity()});
    if (blast && blast->transform().childCount() > 0) blast->transform().GetChild(0)->gameObject().SetActive(true);
  }
  if (run->myCamera) {
    engine::Tween::ShakePosition(run->myCamera, {.amount = {0.15f, 0.15f, 0.0f},
                                                 .time = 0.75f,
                                                 .ease = engine::EaseType::easeInOutBack});
  }
  // Long enough for the 0.75 s camera shake to finish before the loading page appears.
  Invoke("LoadMenu", 1.5f, [this] { LoadMenu(); });
  if (run->gamePlayBgsound) run->gamePlayBgsound->Stop();
  Play(run->crashSound);
  HideAllObstacles();
}

void TrainComponents::LoadMenu() {
  // The scene name is set before the page is shown, so the page finds it as soon as it becomes
  // active.
  StaticClass::sceneNameToLoad = StaticClass::GamePlayScene;
  if (GamePlayManager::Instance) Show(GamePlayManager::Instance->loadingPage, true);
}
