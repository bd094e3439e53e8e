#include "content/StartScene.h"

#include "platform/core/Engine.h"
#include "state/GameDataHandler.h"

namespace content {

void StartScene::Build() {
  engine::GameObject* services = engine::GameObject::Create("Services");
  engine::DontDestroyOnLoad(services);
  services->AddComponent<GameDataHandler>();
}

}  // namespace content
