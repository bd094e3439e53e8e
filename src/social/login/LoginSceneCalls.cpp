/*
 * Handles the login page's buttons and moves the player on once an outcome is known. A login click
 * passes the language-panel and agreement checks, then goes to LoginHandler, whose Authenticated
 * or AuthenticateFailed signal leads to GoToNextScene. That step marks the page as passed, which
 * makes Due answer false from then on while the mark is stored.
 */
#include "social/login/LoginSceneCalls.h"

#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Toggle.h"
#include "services/hub/PluginManager.h"
#include "social/login/LoginHandler.h"
#include "state/StaticClass.h"

namespace {

constexpr const char* kFallbackScene = "MenuScene";

void Toast(const char* englishText) {
  if (PluginManager::Instance) PluginManager::Instance->ShowToast(englishText);
}

void LogIn(LoginHandler::LoginType type) {
  if (LoginHandler::Instance) LoginHandler::Instance->Login(type);
}

}  // namespace

void LoginSceneCalls::OnEnable() {
  authenticated_ = LoginHandler::Authenticated.Connect([this] { OnAuthenticated(); });
  authenticateFailed_ = LoginHandler::AuthenticateFailed.Connect([this] { OnAuthenticateFailed(); });
}

void LoginSceneCalls::OnDisable() {
  authenticated_.Disconnect();
  authenticateFailed_.Disconnect();
}

bool LoginSceneCalls::AgreementsAccepted() const {
  // A checkbox the scene does not supply counts as ticked. With both unticked, only the privacy
  // policy toast appears, since the first miss returns.
  if (privacyPolicyCheckbox && !privacyPolicyCheckbox->isOn()) {
    Toast("Please Agree Privacy Policy");
    return false;
  }
  if (userAgreementCheckbox && !userAgreementCheckbox->isOn()) {
    Toast("Please Agree User Agreement");
    return false;
  }
  return true;
}

// activeInHierarchy also takes the panel's parents into account, so a panel under a hidden parent
// does not block the buttons.
bool LoginSceneCalls::Covered() const { return LanguageSelection && LanguageSelection->activeInHierarchy(); }

void LoginSceneCalls::Login_Guest_Click() {
  if (!Covered() && AgreementsAccepted()) LogIn(LoginHandler::LoginType::GUEST);
}

void LoginSceneCalls::Login_Facebook_Click() {
  if (!Covered() && AgreementsAccepted()) LogIn(LoginHandler::LoginType::FACEBOOK);
}

void LoginSceneCalls::Login_Twitter_Click() {
  if (!Covered() && AgreementsAccepted() && LoginHandler::Instance) {
    // Sets the field directly instead of calling Login, so no signal is raised and the page stays.
    LoginHandler::Instance->loginType = LoginHandler::LoginType::TWITTER;
  }
}

void LoginSceneCalls::Login_PrivacyPolicy_Click() {
  if (!Covered()) engine::Device::OpenURL(mPrivacyPolicyURL);
}

void LoginSceneCalls::Login_UserAgreement_Click() {
  if (!Covered()) engine::Device::OpenURL(mUserAgreementURL);
}

void LoginSceneCalls::Login_Language_Click() {
  if (LanguageSelection) LanguageSelection->SetActive(true);
}

void LoginSceneCalls::OnAuthenticated() { GoToNextScene(); }

void LoginSceneCalls::OnAuthenticateFailed() {
  Toast("Authentication Failed");
  // A failed login does not hold the player back: the page counts as passed here too.
  GoToNextScene();
}

// The passed mark is needed besides the login check because a guest stores no login and would
// otherwise meet the page at every start.
bool LoginSceneCalls::Due() { return !engine::Settings::HasKey(kPassedKey) && !LoginHandler::isAuthenticated(); }

void LoginSceneCalls::GoToNextScene() {
  engine::Settings::SetInt(kPassedKey, 1);
  // The scene name must be set before the loading page is shown, because showing it starts loading
  // whatever name is there.
  StaticClass::sceneNameToLoad = NextSceneName();
  if (Loading) Loading->SetActive(true);
}

std::string LoginSceneCalls::NextSceneName() {
  PluginManager* hub = PluginManager::Instance;
  return hub && !hub->NextScene.empty() ? hub->NextScene : kFallbackScene;
}
