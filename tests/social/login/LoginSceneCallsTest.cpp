/*
 * Checks the login page in two ways: on a small hand-built page whose click handlers are called
 * directly, and on the full scene, where buttons are found by name and pressed. In both, the two
 * agreement boxes are asked before a login starts. A login's outcome, good or bad, then names the
 * next scene in StaticClass::sceneNameToLoad and shows the loading object, and those two are what
 * the tests watch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialTestFixture.h"
#include "content/login/LoginScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "social/login/LoginSceneCalls.h"

namespace {

using social_test::SocialTest;
using Type = LoginHandler::LoginType;

class LoginPage : public SocialTest {
 protected:
  // The next scene is deliberately not the "MenuScene" fallback, so a test can tell which one was
  // used. Both toggles keep their own starting value, which counts as agreed: the guest and
  // Facebook tests log in without ticking them.
  LoginPage() {
    engine::GameObject* object = engine::GameObject::Create("LoginPage");
    page = object->AddComponent<LoginSceneCalls>();
    page->privacyPolicyCheckbox = engine::GameObject::Create("Privacy", &object->transform())->AddComponent<engine::Toggle>();
    page->userAgreementCheckbox = engine::GameObject::Create("Agreement", &object->transform())->AddComponent<engine::Toggle>();
    page->Loading = engine::GameObject::Create("Loading", &object->transform());
    page->Loading->SetActive(false);
    hub->NextScene = "GamePlayScene";
    steps().Frames(1);
  }

  LoginSceneCalls* page = nullptr;
};

// Privacy is checked first, so with both boxes clear only its toast appears. All 3 x 3 = 9 clicks
// must give exactly one toast.
TEST_F(LoginPage, EachLoginButtonWaitsForBothAgreements) {
  struct Case {
    bool privacy;
    bool agreement;
    const char* toast;
  };
  const Case cases[] = {
      {false, true, "Please Agree Privacy Policy"},
      {true, false, "Please Agree User Agreement"},
      {false, false, "Please Agree Privacy Policy"},
  };
  using Click = void (LoginSceneCalls::*)();
  const Click clicks[] = {&LoginSceneCalls::Login_Guest_Click, &LoginSceneCalls::Login_Facebook_Click,
                          &LoginSceneCalls::Login_Twitter_Click};
  for (const Case& c : cases) {
    for (const Click click : clicks) {
      native->calls.clear();
      page->privacyPolicyCheckbox->SetIsOn(c.privacy);
      page->userAgreementCheckbox->SetIsOn(c.agreement);
      (page->*click)();
      sdk.Deliver();
      EXPECT_EQ(Toasts(), (std::vector<std::string>{c.toast}));
    }
  }
  // Twitter would have changed the type by a mere click, so GUEST here shows that the agreements
  // are checked before the choice is noted.
  EXPECT_EQ(login->loginType, Type::GUEST);
  EXPECT_TRUE(sdk.calls().empty());
  EXPECT_FALSE(page->Loading->activeSelf());
  EXPECT_TRUE(LoginSceneCalls::Due()) << "a refused page is not passed";
}

TEST_F(LoginPage, GuestLoginGoesOnToTheHubsNextScene) {
  ASSERT_TRUE(LoginSceneCalls::Due());
  page->Login_Guest_Click();

  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
  EXPECT_TRUE(page->Loading->activeSelf());
  EXPECT_TRUE(Toasts().empty());
  // A guest login stores no login, yet the page is not asked again at the next start.
  EXPECT_FALSE(LoginHandler::isAuthenticated());
  EXPECT_FALSE(LoginSceneCalls::Due());
}

// A refusal does not hold the player on the page: after the toast, the next scene loads as it does
// after a successful login.
TEST_F(LoginPage, AFailedSocialLoginToastsAndGoesOnAllTheSame) {
  sdk.loginGrants = false;

  page->Login_Facebook_Click();
  sdk.Deliver();

  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Authentication Failed"}));
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
  EXPECT_TRUE(page->Loading->activeSelf());
}

TEST_F(LoginPage, TwitterOnlyNotesTheChoice) {
  page->Login_Twitter_Click();
  sdk.Deliver();

  EXPECT_EQ(login->loginType, Type::TWITTER);
  EXPECT_TRUE(sdk.calls().empty());
  EXPECT_FALSE(page->Loading->activeSelf());
}

// The guest login still raises its events, but an inactive page must not react, or it would change
// the scene from behind another one.
TEST_F(LoginPage, AHiddenPageDoesNotFollowLogins) {
  page->gameObject().SetActive(false);
  login->Login(Type::GUEST);
  EXPECT_FALSE(page->Loading->activeSelf());
  EXPECT_NE(StaticClass::sceneNameToLoad, "GamePlayScene");
}

TEST_F(LoginPage, WithoutANamedNextSceneTheMenuFollows) {
  hub->NextScene.clear();
  EXPECT_EQ(LoginSceneCalls::NextSceneName(), "MenuScene");
}

// Kept apart from LoginPage so that the hand-built page does not exist beside the built scene when
// objects are looked up by name.
class LoginSceneContent : public SocialTest {};

TEST_F(LoginSceneContent, TheBuiltPageIsWiredToButtonsNamedAfterTheirHandlers) {
  content::LoginScene::Build();
  steps().Frames(1);
  // A missing object is reported by name and skipped, so the remaining steps still run. Going
  // through Selectable lets the same helper press buttons and check boxes.
  auto press = [](const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (object) object->GetComponent<engine::Selectable>()->Press();
  };
  for (const char* name : {"Login_Language_Click", "Login_Twitter_Click", "Login_PrivacyPolicy_Click",
                           "Login_UserAgreement_Click", "Login_Facebook_Click"}) {
    EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
  }
  press("Login_Language_Click");
  EXPECT_NE(engine::GameObject::Find("LanguagePage"), nullptr);
  // Under the open language panel the page's buttons do nothing.
  press("Login_Guest_Click");
  EXPECT_TRUE(Toasts().empty());
  // The panel has to be closed before the next press can count. The single toast expected below
  // also confirms that the press under the panel left none.
  press("OnCloseClick");

  // Both boxes start cleared: agreeing is the player's own step.
  press("Login_Guest_Click");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Please Agree Privacy Policy"}));
  // A press flips the box, so one press on each cleared box ticks it, and a second would clear it
  // again.
  press("PrivacyPolicyCheckbox");
  press("UserAgreementCheckbox");
  press("Login_Guest_Click");
  // This fixture names no next scene, so the fallback is expected.
  EXPECT_EQ(StaticClass::sceneNameToLoad, "MenuScene");
  EXPECT_TRUE(engine::GameObject::Find("LoadingPage") != nullptr);
}

}  // namespace
