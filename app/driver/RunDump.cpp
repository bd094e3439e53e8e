#include "driver/RunDump.h"

#include "platform/core/Engine.h"
#include "run/GamePlayManager.h"
#include "run/PoolManager.h"
#include "run/TrainComponents.h"
#include "run/TrainMovement.h"
#include "state/StaticClass.h"

namespace driver {

nlohmann::ordered_json RunDump() {
  using Json = nlohmann::ordered_json;
  const GamePlayManager* run = GamePlayManager::Instance;
  if (!run) return nullptr;
  Json out;
  out["distanceCount"] = run->state().distanceCount;
  out["GoldCount"] = run->state().GoldCount;
  out["passengerCount"] = run->state().passengerCount;
  out["passengerTarget"] = StaticClass::CurrentPassengerTarget();
  out["startGame"] = run->state().startGame;
  out["levelFailed"] = run->state().levelFailed;
  out["levelCompleted"] = run->state().levelCompleted;
  out["lane"] = run->state().currentRunningOnLeftTrack ? "left" : "right";
  out["spawnCurvedPath"] = run->state().spawnCurvedPath;
  out["onCurvedTrack"] = run->state().onCurvedTrack;
  out["inBoosterState"] = run->state().inBoosterState;
  out["inMagnetState"] = run->state().inMagnetState;
  out["inPauseState"] = run->state().inPauseState;
  out["inReviveState"] = run->state().inReviveState;
  out["temp"] = run->state().temp;
  out["piecesLaid"] = run->currentTracksCreated;
  out["themesPlaced"] = run->totalThemesCreated;
  out["livePooled"] = Pooling::PoolManager::Instance ? Json(Pooling::PoolManager::Instance->liveCount()) : Json(nullptr);

  const TrainComponents* train = TrainComponents::_instance;
  if (train && run->state().currentTrainEngine) {
    const engine::Vector3 p = run->state().currentTrainEngine->transform().position();
    const auto* mover = run->state().currentTrain ? run->state().currentTrain->GetComponent<TrainMovement>() : nullptr;
    out["train"] = Json{{"trainID", mover ? Json(mover->trainID) : Json(nullptr)},
                        {"speed", mover ? Json(mover->trainSpeed) : Json(nullptr)},
                        {"currentTrainSpeed", train->currentTrainSpeed},
                        {"position", Json::array({p.x, p.y, p.z})},
                        {"listIndex", train->listIndex},
                        {"pathHitCount", train->pathHitCount},
                        {"shown", run->state().currentTrain && run->state().currentTrain->activeInHierarchy()}};
  } else {
    out["train"] = nullptr;
  }
  return out;
}

}  // namespace driver
