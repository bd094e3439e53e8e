#include "outcome/rate/RatePopHandler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "services/config/ServerDataHandler.h"
#include "state/GameDataHandler.h"

void RatePopHandler::Awake() { Instance = this; }

void RatePopHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RatePopHandler::ShowRatePopUp(int count) {
  const ServerDataHandler* server = ServerDataHandler::Instance;
  if (!server || !server->BaseData) return;
  const RatePopUp& config = server->BaseData->RatePopUp;
  if (!config.isEnabled || !config.levelNumbers) return;
  if (std::find(config.levelNumbers->begin(), config.levelNumbers->end(), count) == config.levelNumbers->end()) return;
  const GameDataHandler* gameData = GameDataHandler::Instance;
  if (!gameData || !gameData->GameData || gameData->GameData->isRated) return;
  if (RatePopObj) RatePopObj->SetActive(true);
}
