/*
 * Checks a completion count against the server configuration and the saved rated flag, then brings
 * up the rate popup, either through the page queue or directly.
 */
#include "outcome/rate/RatePopHandler.h"

#include <algorithm>

#include "outcome/PopupsHandler.h"
#include "platform/core/GameObject.h"
#include "services/config/ServerDataHandler.h"
#include "state/GameDataHandler.h"

void RatePopHandler::Awake() { Instance = this; }

void RatePopHandler::OnDestroy() {
  // A newer handler may already have taken the pointer, so only the current one clears it.
  if (Instance == this) Instance = nullptr;
}

void RatePopHandler::ShowRatePopUp(int count) {
  const ServerDataHandler* server = ServerDataHandler::Instance;
  if (!server || !server->BaseData) return;
  const RatePopUp& config = server->BaseData->RatePopUp;
  if (!config.isEnabled || !config.levelNumbers) return;
  // The count must match a list entry exactly: with 5 and 12 listed, 5 passes and 6 does not.
  if (std::find(config.levelNumbers->begin(), config.levelNumbers->end(), count) == config.levelNumbers->end()) return;
  const GameDataHandler* gameData = GameDataHandler::Instance;
  if (!gameData || !gameData->GameData || gameData->GameData->isRated) return;
  // Over the run's pages it takes its turn among their popups.
  if (PopupsHandler::Instance) {
    PopupsHandler::Instance->ShowPopup(RatePopObj);
  } else if (RatePopObj) {
    RatePopObj->SetActive(true);
  }
}
