/*
 * Moves the train's parts each physics step, unless a tutorial flag, a finished level or a cleared
 * startGame holds them still.
 */
#include "run/TrainMovement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "run/GamePlayManager.h"
#include "state/StaticClass.h"

void TrainMovement::FixedUpdate() {
  if (StaticClass::inTutorial1 || StaticClass::inTutorial2) return;
  const GamePlayManager* run = GamePlayManager::Instance;
  if (!run || run->state().levelFailed || run->state().levelCompleted || !run->state().startGame) return;
  // At speed 10 and 0.02 s this is 0.2 units.
  const float step = trainSpeed * engine::Time::deltaTime();
  for (engine::GameObject* tyre : tyres) {
    if (!tyre) continue;
    engine::Transform& t = tyre->transform();
    t.SetPosition(t.position() + t.forward() * step);
  }
}
