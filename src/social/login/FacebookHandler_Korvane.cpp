/*
 * Drives the social sdk for login, profile and app events, and reports outcomes through static
 * signals that LoginHandler turns into stored settings and page events. Initialisation waits for
 * the hub's servicesStarted signal. A login ends in HandleLoginResult, which raises the success or
 * failure signal and, after a success while online, asks for the picture and the name. Callbacks
 * that touch the handler carry its id instead of this, because an answer can arrive after the
 * handler is destroyed.
 */
#include "social/login/FacebookHandler_Korvane.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/social/SocialSdk.h"
#include "services/analytics/SocialEventsHandler_Korvane.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "social/login/LiveComponent.h"
#include "social/login/PictureLink.h"

namespace {

using engine::SocialSdk;

constexpr const char* kSocialAppPackage = "com.facebook.katana";
// Each app event counts once towards the event's sum.
constexpr double kValueToSum = 1.0;

}  // namespace

void FacebookHandler_Korvane::Awake() {
  Instance = this;
  // The probe captures nothing and looks at Instance each time it is called, so it answers false
  // once the handler is gone instead of reading a dead object.
  SocialEventsHandler_Korvane::SdkInitialized = [] { return Instance && Instance->isInitialized; };
  servicesStarted_ = PluginManager::servicesStarted().Connect([this] {
    // With two handlers alive, only the one that took Instance last initialises the sdk.
    if (Instance == this) Initialize();
  });
}

void FacebookHandler_Korvane::OnDestroy() {
  servicesStarted_.Disconnect();
  // A newer handler may have taken Instance already; clearing it unconditionally would drop that
  // one.
  if (Instance == this) Instance = nullptr;
}

void FacebookHandler_Korvane::Initialize() {
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk) return;
  // A second Init is avoided when the sdk is already up, but the app is still activated and the
  // flag still set for this handler.
  if (sdk->IsInitialized()) {
    OnInitComplete();
    return;
  }
  sdk->Init(appId.empty() ? engine::Device::appIdentifier() : appId, [self = id()] {
    if (auto* handler = LiveComponent<FacebookHandler_Korvane>(self)) handler->OnInitComplete();
  });
}

void FacebookHandler_Korvane::OnInitComplete() {
  if (SocialSdk* sdk = SocialSdk::current()) sdk->ActivateApp();
  isInitialized = true;
}

void FacebookHandler_Korvane::Login() {
  SocialSdk* sdk = SocialSdk::current();
  KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance;
  // Without the network's own app on the device, sharing is switched to the web dialog. This
  // happens before the connection check, so the mode is set even when the login goes no further.
  if (sdk && bridge && !bridge->IsGameAlreadyInstalled(kSocialAppPackage)) {
    sdk->SetShareDialogMode(engine::ShareDialogMode::Web);
  }
  // Being offline raises neither login signal, so a page waiting for an outcome stays where it is.
  if (!InternetAvailable()) {
    if (PluginManager::Instance) PluginManager::Instance->ShowToast("Internet Not Available");
    return;
  }
  // Without a network nobody can be logged in: the result handling reports the failure.
  if (!sdk || sdk->IsLoggedIn()) {
    HandleLoginResult();
    return;
  }
  const std::vector<std::string> permissions(std::begin(kReadPermissions), std::end(kReadPermissions));
  // The callback brings no result of its own; HandleLoginResult reads the outcome from IsLoggedIn.
  sdk->LogInWithReadPermissions(permissions, [self = id()] {
    if (auto* handler = LiveComponent<FacebookHandler_Korvane>(self)) handler->HandleLoginResult();
  });
}

void FacebookHandler_Korvane::HandleLoginResult() {
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk || !sdk->IsLoggedIn()) {
    FacebookAuthenticateFailed();
    return;
  }
  // Raised before the profile queries: LoginHandler stores the login type on this signal, and
  // PlayerProfileBadge shows nothing until that type is stored.
  FacebookAuthenticated(LoginHandler::LoginType::FACEBOOK);
  if (InternetAvailable()) LoadProfilePicture();
  if (InternetAvailable()) LoadName();
}

void FacebookHandler_Korvane::LoadProfilePicture() {
  const std::string file = ProfilePicturePath();
  DownloadGraphPicture("me", file, "Profile picture", [file] { FacebookLoadPicture(file); });
}

void FacebookHandler_Korvane::LoadName() {
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk) return;
  sdk->GraphRequest("me?fields=name", engine::GraphMethod::Get, [self = id()](const engine::SocialResult& result) {
    // A failed query has no name to give; an empty one would pass for the player's.
    if (!result.error.empty()) {
      engine::Debug::LogError("Profile name query failed: " + result.error);
      return;
    }
    // Parsing with exceptions turned off makes malformed text a discarded value, which the
    // is_object test below rejects.
    const nlohmann::json answer = nlohmann::json::parse(result.rawResult, nullptr, false);
    std::string name;
    if (answer.is_object() && answer.contains("name") && answer["name"].is_string()) name = answer["name"].get<std::string>();
    if (auto* handler = LiveComponent<FacebookHandler_Korvane>(self)) handler->userName = name;
    FacebookLoadName(name);
  });
}

void FacebookHandler_Korvane::SignOut() {
  SocialSdk* sdk = SocialSdk::current();
  if (sdk && sdk->IsLoggedIn()) sdk->LogOut();
}

void FacebookHandler_Korvane::LogEvent(std::string_view page) {
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk || !sdk->IsInitialized()) return;
  sdk->LogAppEvent(std::string(page), kValueToSum, nlohmann::json::object());
}

void FacebookHandler_Korvane::LogEvent(std::string_view page, int levelNo) {
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk || !sdk->IsInitialized()) return;
  // For page "Level" and levelNo 7 the parameters are {"Level": 7}: the inner pair becomes one key
  // and its value.
  sdk->LogAppEvent(std::string(page), kValueToSum, nlohmann::json{{std::string(page), levelNo}});
}

std::string FacebookHandler_Korvane::ProfilePicturePath() {
  return engine::Device::persistentDataPath() + "/facebook_profile.png";
}

bool FacebookHandler_Korvane::InternetAvailable() {
  // A missing hub counts as offline.
  return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}
