#include "services/startup/InternetHandler.h"

#include "platform/core/Time.h"
#include "platform/web/Web.h"

void InternetHandler::Awake() { Instance = this; }

void InternetHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::Routine InternetHandler::CheckInternetConnection(std::function<void(bool)> onChecked) {
  engine::Web* web = engine::Web::Current();
  if (!web || checkURL.empty()) {
    onChecked(false);
    co_return;
  }
  const auto request = web->Get(checkURL);
  while (!request->isDone()) {
    if (timer > timeOut) {
      failed = true;
      break;
    }
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (failed) request->Dispose();
  onChecked(!failed && request->error().empty());
}
