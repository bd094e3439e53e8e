/*
 * Tests the far end after the frame's updates; without a run manager nothing is hidden.
 */
#include "run/HideWhenPassed.h"

#include "platform/core/GameObject.h"
#include "run/GamePlayManager.h"

void HideWhenPassed::LateUpdate() {
  const GamePlayManager* run = GamePlayManager::Instance;
  if (run && transform().position().z + reach < run->PassedLine()) gameObject().SetActive(false);
}
