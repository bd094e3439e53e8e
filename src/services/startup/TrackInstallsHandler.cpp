/*
 * Reports an install to the count service with a single GET request. Initialize skips the request
 * when the stored key exists; otherwise it waits within start-up's time-out and stores the key
 * only after a 2xx status. Both ways out set isInitialized, so it signals that the attempt is
 * over, not that it succeeded.
 */
#include "services/startup/TrackInstallsHandler.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/web/Web.h"
#include "services/startup/InternetHandler.h"

void TrackInstallsHandler::Awake() { Instance = this; }

void TrackInstallsHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::Routine TrackInstallsHandler::Initialize() {
  if (engine::Settings::HasKey(kReportedKey)) {
    isInitialized = true;
    co_return;
  }
  engine::Web* web = engine::Web::Current();
  const auto request =
      web ? web->Get(TrackServer + "/gamedownload/installcount.php?gamesid=" + engine::Device::appIdentifier())
          : nullptr;
  float waited = 0.0f;
  // Without a web facility there is no request to wait for, and the null request then counts as
  // not counted.
  if (request) co_await InternetHandler::AwaitWithin(request, InternetHandler::RequestTimeOut(), waited);
  // The count was made only when the service said so; an error page asks again next start.
  const bool counted = request && request->error().empty() && request->statusCode() >= 200 && request->statusCode() < 300;
  if (!counted) {
    engine::Debug::Log("Download count couldn't be increased");
  } else {
    engine::Debug::Log("Download count increased Successfully");
    engine::Settings::SetString(kReportedKey, kReportedValue);
  }
  isInitialized = true;
}
