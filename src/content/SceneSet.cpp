#include "content/SceneSet.h"

#include "content/StartScene.h"
#include "content/basescene/BaseScene.h"
#include "content/garage/UpgradeScene.h"
#include "content/login/LoginScene.h"
#include "content/mainmenu/MenuScene.h"
#include "content/run/GamePlayScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/web/Web.h"
#include "state/StaticClass.h"

namespace content {

void InstallSystems(engine::Engine& engine) {
  // User-interface presses run first so that a press on a button never reaches the run's taps.
  if (!engine.GetSystem<engine::UiEventSystem>()) engine.AddSystem<engine::UiEventSystem>();
  if (!engine.GetSystem<engine::PhysicsSystem>()) engine.AddSystem<engine::PhysicsSystem>();
  if (!engine.GetSystem<engine::TweenSystem>()) engine.AddSystem<engine::TweenSystem>();
  if (!engine.GetSystem<engine::AudioSystem>()) engine.AddSystem<engine::AudioSystem>();
  if (!engine.GetSystem<engine::Web>()) engine.AddSystem<engine::Web>();
  if (!engine.GetSystem<engine::BackgroundWork>()) engine.AddSystem<engine::BackgroundWork>();
}

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene({StartScene::kName, 0, StartScene::Build});
  engine.RegisterScene({run::GamePlayScene::kName, run::GamePlayScene::kBuildIndex, run::GamePlayScene::Build});
  engine.RegisterScene({garage::UpgradeScene::kName, garage::UpgradeScene::kBuildIndex, garage::UpgradeScene::Build});
  engine.RegisterScene({mainmenu::MenuScene::kName, mainmenu::MenuScene::kBuildIndex, mainmenu::MenuScene::Build});
  engine.RegisterScene({LoginScene::kName, LoginScene::kBuildIndex, LoginScene::Build});
  engine.RegisterScene({basescene::BaseScene::kName, basescene::BaseScene::kBuildIndex, basescene::BaseScene::Build});
  // Sound switched off stays off in every scene, after a restart too: the music a scene starts
  // is held from its first note.
  engine.sceneLoaded().Connect([](const engine::Scene&) { StaticClass::ApplySoundStatus(); });
}

}  // namespace content
