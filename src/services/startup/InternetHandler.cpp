/*
 * Checks reachability with one web request, and lends its bounded wait to other start-up requests.
 * The check is a coroutine that sends the request, waits in AwaitWithin, then reads the disposed
 * flag to tell a time-out from an answer.
 */
#include "services/startup/InternetHandler.h"

#include "platform/core/Time.h"
#include "platform/web/Web.h"

void InternetHandler::Awake() { Instance = this; }

void InternetHandler::OnDestroy() {
  // A newer instance may already hold the pointer, and must keep it.
  if (Instance == this) Instance = nullptr;
}

float InternetHandler::RequestTimeOut() { return Instance ? Instance->timeOut : kDefaultTimeOut; }

engine::Routine InternetHandler::AwaitWithin(std::shared_ptr<engine::WebRequest> request, float timeOut,
                                             float& timer) {
  while (!request->isDone()) {
    // Tested before the frame's time is added, so a wait can overrun timeOut by about a frame.
    if (timer > timeOut) {
      request->Dispose();
      co_return;
    }
    timer += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
}

engine::Routine InternetHandler::CheckInternetConnection(std::function<void(bool)> onChecked) {
  engine::Web* web = engine::Web::Current();
  if (!web || checkURL.empty()) {
    onChecked(false);
    co_return;
  }
  const auto request = web->Get(checkURL);
  co_await AwaitWithin(request, timeOut, timer);
  failed = request->isDisposed();
  onChecked(!failed && request->error().empty());
}
