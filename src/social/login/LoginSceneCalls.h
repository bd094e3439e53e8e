#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

/// The login page on the road into the game: the player agrees to the privacy policy and the
/// user agreement, then plays as a guest or logs in with the social network; either outcome
/// goes on to the hub's NextScene. While the language panel is open over it, the page's own
/// buttons do nothing.
class LoginSceneCalls : public engine::Component {
 public:
  /// The scene's loading page, hidden; showing it loads StaticClass::sceneNameToLoad.
  engine::GameObject* Loading = nullptr;
  engine::Toggle* privacyPolicyCheckbox = nullptr;
  engine::Toggle* userAgreementCheckbox = nullptr;
  /// The language-selection panel, hidden.
  engine::GameObject* LanguageSelection = nullptr;

  // Publisher pages, set by the scene from the packaged service addresses.
  std::string mPrivacyPolicyURL;
  std::string mUserAgreementURL;

  void Login_Guest_Click();
  void Login_Facebook_Click();
  /// Only notes the choice; no login starts.
  void Login_Twitter_Click();
  void Login_PrivacyPolicy_Click();
  void Login_UserAgreement_Click();
  void Login_Language_Click();

  /// The scene the page goes on to: the hub's NextScene, or "MenuScene" while there is no
  /// hub or it names none.
  static std::string NextSceneName();

  /// Stored integer, set once the player has passed the page (agreed, then logged in, failed to,
  /// or chosen to play as a guest, which stores no login of its own).
  static constexpr const char* kPassedKey = "LoginPagePassed";
  /// Whether the page stands on the road into the game: until it has been passed once, unless
  /// a login is stored already.
  static bool Due();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Both agreements are ticked; otherwise a toast says which one is missing.
  bool AgreementsAccepted() const;
  /// The language panel is open over the page.
  bool Covered() const;
  void OnAuthenticated();
  void OnAuthenticateFailed();
  void GoToNextScene();

  engine::ScopedConnection authenticated_;
  engine::ScopedConnection authenticateFailed_;
};
