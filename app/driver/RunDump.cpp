/*
 * Reads the current run into one JSON object without changing it. The counters and flags come from
 * the run manager's state, the target from StaticClass, and the train's part from TrainComponents
 * together with the train objects that state points to. Parts that do not exist at the moment
 * become null, so their keys are still present.
 */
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
  // Returning nullptr yields a JSON null, not an empty object.
  if (!run) return nullptr;
  const RunState& state = run->state();
  Json out;
  out["distanceCount"] = state.distanceCount;
  out["GoldCount"] = state.GoldCount;
  out["passengerCount"] = state.passengerCount;
  out["passengerTarget"] = StaticClass::CurrentPassengerTarget();
  out["startGame"] = state.startGame;
  out["levelFailed"] = state.levelFailed;
  out["levelCompleted"] = state.levelCompleted;
  out["lane"] = state.currentRunningOnLeftTrack ? "left" : "right";
  out["spawnCurvedPath"] = state.spawnCurvedPath;
  out["onCurvedTrack"] = state.onCurvedTrack;
  out["inBoosterState"] = state.inBoosterState;
  out["inMagnetState"] = state.inMagnetState;
  out["inPauseState"] = state.inPauseState;
  out["inReviveState"] = state.inReviveState;
  out["temp"] = state.temp;
  out["piecesLaid"] = run->currentTracksCreated;
  out["themesPlaced"] = run->totalThemesCreated;
  // Null means there is no pool manager, which differs from a count of 0.
  out["livePooled"] = Pooling::PoolManager::Instance ? Json(Pooling::PoolManager::Instance->liveCount()) : Json(nullptr);

  const TrainComponents* train = TrainComponents::_instance;
  // The position needs the engine object, so without it the whole train entry is null.
  if (train && state.currentTrainEngine) {
    const engine::Vector3 p = state.currentTrainEngine->transform().position();
    // currentTrain is tested apart from the engine: if it or its TrainMovement is missing, trainID
    // and speed are null while the position is still given.
    const auto* mover = state.currentTrain ? state.currentTrain->GetComponent<TrainMovement>() : nullptr;
    out["train"] = Json{{"trainID", mover ? Json(mover->trainID) : Json(nullptr)},
                        {"speed", mover ? Json(mover->trainSpeed) : Json(nullptr)},
                        {"currentTrainSpeed", train->currentTrainSpeed},
                        {"position", Json::array({p.x, p.y, p.z})},
                        {"listIndex", train->listIndex},
                        {"pathHitCount", train->pathHitCount},
                        {"shown", state.currentTrain && state.currentTrain->activeInHierarchy()}};
  } else {
    out["train"] = nullptr;
  }
  return out;
}

}  // namespace driver
