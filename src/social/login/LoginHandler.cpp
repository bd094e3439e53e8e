/*
 * Turns a login choice into stored settings and events for the pages. A guest login succeeds on
 * the spot, while a social one goes to FacebookHandler_Korvane and comes back through the signals
 * connected in OnEnable. Those connections last only while the component is enabled, so a social
 * result arriving after OnDisable is neither stored nor passed on. A stored login type is what
 * marks the player as logged in.
 */
#include "social/login/LoginHandler.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/settings/Settings.h"
#include "services/hub/PluginManager.h"
#include "social/login/FacebookHandler_Korvane.h"
#include "state/GameConstants_Korvane.h"

void LoginHandler::Awake() { Instance = this; }

void LoginHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LoginHandler::OnEnable() {
  authenticated_ = FacebookHandler_Korvane::FacebookAuthenticated.Connect(
      [this](LoginType type) { OnFacebookAuthenticated(type); });
  authenticateFailed_ = FacebookHandler_Korvane::FacebookAuthenticateFailed.Connect([] { AuthenticateFailed(); });
  loadPicture_ = FacebookHandler_Korvane::FacebookLoadPicture.Connect([](const std::string& picture) { LoadPicture(picture); });
  loadName_ = FacebookHandler_Korvane::FacebookLoadName.Connect([](const std::string& name) {
    // Kept for the pages that show the logged-in profile, also on later starts.
    engine::Settings::SetString(GameConstants_Korvane::PLAYER_NAME, name);
    LoadName(name);
  });
}

void LoginHandler::OnDisable() {
  authenticated_.Disconnect();
  authenticateFailed_.Disconnect();
  loadPicture_.Disconnect();
  loadName_.Disconnect();
}

void LoginHandler::Login(LoginType type) {
  loginType = type;
  switch (type) {
    case LoginType::GUEST:
      // Nothing is written to the settings here, so isAuthenticated stays as it was. The name
      // "Guest" goes straight to LoadName and is not kept under PLAYER_NAME either.
      Authenticated();
      LoadName("Guest");
      LoadPicture("");
      break;
    case LoginType::FACEBOOK:
      if (InternetAvailable()) {
        if (FacebookHandler_Korvane::Instance) FacebookHandler_Korvane::Instance->Login();
      } else if (PluginManager::Instance) {
        PluginManager::Instance->ShowToast("Network Not Available");
      }
      break;
    case LoginType::TWITTER:
      break;
  }
}

void LoginHandler::SignOut() {
  // The stored type decides whether the network must be logged out too, so it has to be read
  // before its key is deleted below.
  if (getAuthenticatedType() == LoginType::FACEBOOK && FacebookHandler_Korvane::Instance) {
    FacebookHandler_Korvane::Instance->SignOut();
  }
  engine::Settings::DeleteKey(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE);
  engine::Settings::DeleteKey(GameConstants_Korvane::PLAYER_NAME);
  engine::Debug::Log("Sign OUt Successfully");
}

LoginHandler::LoginType LoginHandler::getAuthenticatedType() {
  return static_cast<LoginType>(engine::Settings::GetInt(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE, 0));
}

bool LoginHandler::isAuthenticated() { return engine::Settings::HasKey(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE); }

bool LoginHandler::InternetAvailable() { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }

void LoginHandler::OnFacebookAuthenticated(LoginType /*type*/) {
  // Stored before Authenticated is raised, so that listeners asking isAuthenticated or
  // getAuthenticatedType already see the new login.
  engine::Settings::SetInt(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE, static_cast<int>(LoginType::FACEBOOK));
  Authenticated();
}
