/*
 * Runs logins, sign-out and SDK start-up through the login and Facebook handlers and checks the
 * events raised, the settings stored and the SDK calls recorded. A social login or a graph query
 * gets its answer only in sdk.Deliver(), so canned answers must be set before that, while a guest
 * login finishes inside Login. A recorder connected to the static login events keeps their order,
 * which most checks here rest on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialTestFixture.h"
#include "platform/settings/Settings.h"
#include "state/GameConstants_Korvane.h"

namespace {

using social_test::SocialTest;
using Kind = engine::RecordingSocialSdk::CallKind;
using Type = LoginHandler::LoginType;

/// Records the login handler's events in the order raised.
class LoginEvents {
 public:
  LoginEvents() {
    connections_.emplace_back(LoginHandler::Authenticated.Connect([this] { seen.push_back("authenticated"); }));
    connections_.emplace_back(LoginHandler::AuthenticateFailed.Connect([this] { seen.push_back("failed"); }));
    connections_.emplace_back(LoginHandler::LoadName.Connect([this](const std::string& name) { seen.push_back("name:" + name); }));
    connections_.emplace_back(
        LoginHandler::LoadPicture.Connect([this](const std::string& picture) { seen.push_back("picture:" + picture); }));
  }
  std::vector<std::string> seen;

 private:
  // Declared after seen and therefore destroyed before it, so the connections are gone before the
  // vector their handlers write to. The handlers capture this, so a recorder must stay where it
  // was built.
  std::vector<engine::ScopedConnection> connections_;
};

class FacebookLogin : public SocialTest {
 protected:
  // Built after the SocialTest base and before the test body, so it hears every event the body
  // causes.
  LoginEvents events;
};

// A login the SDK already holds skips the permission dialog, but still raises the event, stores
// the login and loads the profile like a new one.
TEST_F(FacebookLogin, AValidLoginHeldByTheNetworkAuthenticatesWithoutAskingAndLoadsTheProfile) {
  sdk.SetLoggedIn(true);
  AnswerProfile("Ann", "http://pictures.example/ann.png");

  login->Login(Type::FACEBOOK);
  sdk.Deliver();

  EXPECT_TRUE(sdk.CallsOf(Kind::LogIn).empty());
  const std::string picture = FacebookHandler_Korvane::ProfilePicturePath();
  // The two profile answers come in whatever order the network sends them.
  ASSERT_EQ(events.seen.size(), 3u);
  // Only the first place is fixed: the profile is loaded after authentication. The name and the
  // picture may then arrive either way round.
  EXPECT_EQ(events.seen[0], "authenticated");
  EXPECT_THAT(events.seen, ::testing::UnorderedElementsAre("authenticated", "picture:" + picture, "name:Ann"));
  // The default of -1 keeps a missing key apart from a stored 0, which stands for a guest in the
  // sign-out test.
  EXPECT_EQ(engine::Settings::GetInt(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE, -1), 1);
  EXPECT_TRUE(LoginHandler::isAuthenticated());
  EXPECT_EQ(LoginHandler::getAuthenticatedType(), Type::FACEBOOK);
  EXPECT_EQ(facebook->userName, "Ann");
  // The menu shows the profile's name on the next starts too.
  EXPECT_EQ(engine::Settings::GetString(GameConstants_Korvane::PLAYER_NAME, ""), "Ann");
  ASSERT_EQ(sdk.CallsOf(Kind::Download).size(), 1u);
  EXPECT_EQ(sdk.CallsOf(Kind::Download)[0].text, "http://pictures.example/ann.png");
}

TEST_F(FacebookLogin, ANewLoginAsksTheReadPermissionsInOrder) {
  AnswerProfile("Ann", "http://pictures.example/ann.png");

  login->Login(Type::FACEBOOK);
  // Nothing may be raised before Deliver, because the login has only been asked for and not
  // answered.
  EXPECT_TRUE(events.seen.empty());
  sdk.Deliver();

  const auto logins = sdk.CallsOf(Kind::LogIn);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].permissions, (std::vector<std::string>{"public_profile", "email", "user_friends"}));
  ASSERT_FALSE(events.seen.empty());
  EXPECT_EQ(events.seen.front(), "authenticated");
}

// The failure must be the only event, and no graph query may follow it, so the profile is not
// requested without a login.
TEST_F(FacebookLogin, ARefusedLoginRaisesTheFailureAndStoresNothing) {
  sdk.loginGrants = false;

  login->Login(Type::FACEBOOK);
  sdk.Deliver();

  EXPECT_EQ(events.seen, (std::vector<std::string>{"failed"}));
  EXPECT_FALSE(LoginHandler::isAuthenticated());
  EXPECT_TRUE(sdk.CallsOf(Kind::Graph).empty());
}

// Needs no Deliver, and its three events come in a fixed order. The picture event is raised with
// an empty path, so listeners must cope with that. The type reads GUEST while isAuthenticated
// stays false, so the type alone does not show that a login was stored.
TEST_F(FacebookLogin, GuestLoginRaisesAuthenticatedNameGuestAndNoPictureAndStoresNothing) {
  login->Login(Type::GUEST);

  EXPECT_EQ(events.seen, (std::vector<std::string>{"authenticated", "name:Guest", "picture:"}));
  EXPECT_FALSE(LoginHandler::isAuthenticated());
  EXPECT_FALSE(engine::Settings::HasKey(GameConstants_Korvane::PLAYER_NAME));
  EXPECT_EQ(LoginHandler::getAuthenticatedType(), Type::GUEST);
  EXPECT_TRUE(sdk.calls().empty());
}

// Both handlers check the connection themselves, and the differing texts tell which one refused.
// Exactly one toast for each case also shows that the login handler stops before it reaches the
// social handler, which would add its own.
TEST_F(FacebookLogin, OfflineEachHandlerToastsItsOwnTextAndNothingIsRaised) {
  struct Case {
    const char* name;
    void (*login)(SocialTest&);
    const char* toast;
  };
  const Case cases[] = {
      {"login handler", [](SocialTest&) { LoginHandler::Instance->Login(Type::FACEBOOK); }, "Network Not Available"},
      {"social handler", [](SocialTest&) { FacebookHandler_Korvane::Instance->Login(); }, "Internet Not Available"},
  };
  hub->isInternetAvailable = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    native->calls.clear();
    c.login(*this);
    sdk.Deliver();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{c.toast}));
  }
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(sdk.CallsOf(Kind::LogIn).empty());
}

// The web mode is set during Login, without waiting for an answer. When the app is installed no
// mode is set at all, so the SDK keeps the one it has.
TEST_F(FacebookLogin, TheShareDialogOpensOnTheWebOnlyWithoutTheSocialApp) {
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "app installed" : "app missing");
    sdk.ClearCalls();
    native->installedApps.clear();
    if (installed) native->installedApps.insert("com.facebook.katana");
    facebook->Login();
    const auto modes = sdk.CallsOf(Kind::ShareDialogMode);
    if (installed) {
      EXPECT_TRUE(modes.empty());
    } else {
      ASSERT_EQ(modes.size(), 1u);
      EXPECT_EQ(modes[0].mode, engine::ShareDialogMode::Web);
    }
  }
}

TEST_F(FacebookLogin, APictureAnswerWithoutLinkDownloadsNothingAndAFailedQueryIsLogged) {
  sdk.SetLoggedIn(true);
  sdk.graphAnswers["/me/picture?g&width=128&height=128&redirect=false"] = {.rawResult = R"({"data":{"width":128}})"};
  sdk.graphAnswers["me?fields=name"] = {.rawResult = R"({"name":"Ann"})"};

  login->Login(Type::FACEBOOK);
  sdk.Deliver();

  ASSERT_EQ(sdk.CallsOf(Kind::Download).size(), 1u);
  // An answer without a url still records one download call, with an empty link. It must lead to
  // no picture event, while the name arrives as usual.
  EXPECT_EQ(sdk.CallsOf(Kind::Download)[0].text, "");
  EXPECT_THAT(events.seen, ::testing::ElementsAre("authenticated", "name:Ann"));

  events.seen.clear();
  sdk.graphAnswers["/me/picture?g&width=128&height=128&redirect=false"] = {.error = "picture refused"};
  facebook->LoadProfilePicture();
  sdk.Deliver();
  EXPECT_TRUE(events.seen.empty());
  // The count is still 1 from the first half, as the calls were not cleared: a failed query does
  // not get as far as a download.
  EXPECT_EQ(sdk.CallsOf(Kind::Download).size(), 1u);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("picture refused"), std::string::npos);
}

TEST_F(FacebookLogin, AFailedNameQueryGivesNoName) {
  sdk.SetLoggedIn(true);
  // Carries both an error and a body, so a handler that looked only at the body would go on. The
  // old name has to survive.
  sdk.graphAnswers["me?fields=name"] = {.error = "expired", .rawResult = R"({"error":{"message":"expired"}})"};
  facebook->userName = "Before";

  facebook->LoadName();
  sdk.Deliver();

  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(facebook->userName, "Before");
}

TEST_F(FacebookLogin, SignOutForgetsTheStoredLoginAndLogsOutOfTheNetworkOnlyAfterASocialLogin) {
  struct Case {
    const char* name;
    int storedType;
    std::size_t logOuts;
  };
  // The SDK is logged in for both cases, so it is the stored type that decides: 0 gives no network
  // logout, 1 gives one. The stored keys are removed either way.
  const Case cases[] = {{"guest", 0, 0}, {"social", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk.ClearCalls();
    sdk.SetLoggedIn(true);
    engine::Settings::SetInt(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE, c.storedType);
    engine::Settings::SetString(GameConstants_Korvane::PLAYER_NAME, "Ann");

    login->SignOut();

    EXPECT_EQ(sdk.CallsOf(Kind::LogOut).size(), c.logOuts);
    EXPECT_FALSE(engine::Settings::HasKey(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE));
    EXPECT_FALSE(engine::Settings::HasKey(GameConstants_Korvane::PLAYER_NAME));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Sign OUt Successfully");
  }
}

// App events sent before initialisation are dropped, not queued: the first "menu_page" is missing
// from the two events counted at the end. Initialisation finishes only in Deliver, and the hook
// SdkInitialized changes its answer with it.
TEST_F(FacebookLogin, InitialisationActivatesTheAppAndOpensTheAppEvents) {
  facebook->LogEvent("menu_page");
  EXPECT_TRUE(sdk.CallsOf(Kind::AppEvent).empty());
  ASSERT_TRUE(SocialEventsHandler_Korvane::SdkInitialized);
  EXPECT_FALSE(SocialEventsHandler_Korvane::SdkInitialized());

  facebook->Initialize();
  EXPECT_FALSE(facebook->isInitialized);
  sdk.Deliver();

  EXPECT_TRUE(facebook->isInitialized);
  EXPECT_TRUE(SocialEventsHandler_Korvane::SdkInitialized());
  EXPECT_EQ(sdk.CallsOf(Kind::Init).size(), 1u);
  EXPECT_EQ(sdk.CallsOf(Kind::ActivateApp).size(), 1u);

  // Already initialised: only the app is activated again.
  facebook->Initialize();
  EXPECT_EQ(sdk.CallsOf(Kind::Init).size(), 1u);
  EXPECT_EQ(sdk.CallsOf(Kind::ActivateApp).size(), 2u);

  facebook->LogEvent("menu_page");
  // With a number, the event's name serves again as the parameter key, giving {"LC_page_L_": 5}.
  // Without one, the event carries no parameters.
  facebook->LogEvent("LC_page_L_", 5);
  const auto appEvents = sdk.CallsOf(Kind::AppEvent);
  ASSERT_EQ(appEvents.size(), 2u);
  EXPECT_EQ(appEvents[0].text, "menu_page");
  EXPECT_DOUBLE_EQ(appEvents[0].valueToSum, 1.0);
  EXPECT_TRUE(appEvents[0].parameters.empty());
  EXPECT_EQ(appEvents[1].parameters, (nlohmann::json{{"LC_page_L_", 5}}));
}

}  // namespace
