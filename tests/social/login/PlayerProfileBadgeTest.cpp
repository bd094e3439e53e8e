/*
 * Checks what the profile badge shows for a guest, for a Facebook login that completes while the
 * page is open, and for a login stored by an earlier start. Each test prepares the login state
 * first and then calls Open, which builds the badge's objects, lets one frame run and hands the
 * badge back.
 */
#include <gtest/gtest.h>

#include <string>

#include "SocialTestFixture.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "social/login/PlayerProfileBadge.h"
#include "state/GameConstants_Korvane.h"

namespace {

using Type = LoginHandler::LoginType;

class ProfileBadge : public social_test::SocialTest {
 protected:
  /// A badge on a page that opens now, with the login stored so far.
  PlayerProfileBadge* Open() {
    // Built whole before it wakes, as a scene is.
    steps().engine().BeginConstruction();
    engine::GameObject* holder = engine::GameObject::Create("Badge");
    auto* badge = holder->AddComponent<PlayerProfileBadge>();
    badge->panel = engine::GameObject::Create("Panel", &holder->transform());
    badge->nameText = engine::GameObject::Create("Name", &badge->panel->transform())->AddComponent<engine::Text>();
    badge->picture = engine::GameObject::Create("Picture", &badge->panel->transform())->AddComponent<engine::Image>();
    steps().engine().EndConstruction();
    steps().Frames(1);
    return badge;
  }
};

TEST_F(ProfileBadge, StaysHiddenForAGuestAndShowsTheSocialProfileAsItArrives) {
  login->Login(Type::GUEST);
  PlayerProfileBadge* badge = Open();
  EXPECT_FALSE(badge->panel->activeSelf());

  // The graph answers are registered before the login, so the requests it leads to find them when
  // Deliver runs.
  AnswerProfile("Ann", "http://pictures.example/ann.png");
  login->Login(Type::FACEBOOK);
  sdk.Deliver();
  EXPECT_TRUE(badge->panel->activeSelf());
  EXPECT_EQ(badge->nameText->text(), "Ann");
  // The sprite is the local picture file, not the link that the answer carried.
  EXPECT_EQ(badge->picture->sprite(), FacebookHandler_Korvane::ProfilePicturePath());
}

TEST_F(ProfileBadge, ShowsTheStoredProfileOfAnEarlierStart) {
  // No login call is made here, so the badge can take its state only from these settings and the
  // picture file.
  engine::Settings::SetInt(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE, static_cast<int>(Type::FACEBOOK));
  engine::Settings::SetString(GameConstants_Korvane::PLAYER_NAME, "Ann");
  testing_support::WriteText(FacebookHandler_Korvane::ProfilePicturePath(), "png");

  PlayerProfileBadge* badge = Open();
  EXPECT_TRUE(badge->panel->activeSelf());
  EXPECT_EQ(badge->nameText->text(), "Ann");
  EXPECT_EQ(badge->picture->sprite(), FacebookHandler_Korvane::ProfilePicturePath());
}

}  // namespace
