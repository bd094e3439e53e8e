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
  out["distanceCount"] = run->distanceCount;
  out["GoldCount"] = run->GoldCount;
  out["passengerCount"] = run->passengerCount;
  out["passengerTarget"] = StaticClass::CurrentPassengerTarget();
  out["startGame"] = run->startGame;
  out["levelFailed"] = run->levelFailed;
  out["levelCompleted"] = run->levelCompleted;
  out["lane"] = run->currentRunningOnLeftTrack ? "left" : "right";
  out["spawnCurvedPath"] = run->spawnCurvedPath;
  out["onCurvedTrack"] = run->onCurvedTrack;
  out["inBoosterState"] = run->inBoosterState;
  out["inMagnetState"] = run->inMagnetState;
  out["inPauseState"] = run->inPauseState;
  out["inReviveState"] = run->inReviveState;
  out["temp"] = run->temp;
  out["piecesLaid"] = run->currentTracksCreated;
  out["themesPlaced"] = run->totalThemesCreated;
  out["livePooled"] = Pooling::PoolManager::Instance ? Json(Pooling::PoolManager::Instance->liveCount()) : Json(nullptr);

  const TrainComponents* train = TrainComponents::_instance;
  if (train && run->currentTrainEngine) {
    const engine::Vector3 p = run->currentTrainEngine->transform().position();
    const auto* mover = run->currentTrain ? run->currentTrain->GetComponent<TrainMovement>() : nullptr;
    out["train"] = Json{{"trainID", mover ? Json(mover->trainID) : Json(nullptr)},
                        {"speed", mover ? Json(mover->trainSpeed) : Json(nullptr)},
                        {"currentTrainSpeed", train->currentTrainSpeed},
                        {"position", Json::array({p.x, p.y, p.z})},
                        {"listIndex", train->listIndex},
                        {"pathHitCount", train->pathHitCount},
                        {"shown", run->currentTrain && run->currentTrain->activeInHierarchy()}};
  } else {
    out["train"] = nullptr;
  }
  return out;
}

}  // namespace driver
