/*
 * Runs the start-up advert page in its real scene and checks which scene start-up reaches and
 * when. A test sets the records, calls StartServices, opens the page and reads the active scene's
 * name. Staying in BaseScene means that the page shows an advert or waits for the cloud copy;
 * leaving it means that the page was skipped or closed. Settings, the shown flag and the data
 * folder persist over scene loads, so tests with several cases reset what they depend on by hand.
 */
#include "services/promotion/MenuAdHandler_Korvane.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/basescene/BaseScene.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/promotion/PromotionFixture.h"
#include "social/login/LoginSceneCalls.h"
#include "social/playgames/GooglePlayGamesHandler.h"
#include "social/playgames/RecordingPlayGamesClient.h"
#include "state/GameData.h"
#include "state/GameConstants_Korvane.h"

namespace {

using promotion_test::PromotionTest;

/// "BaseScene" as the game builds it, followed by a marker "MenuScene" (the hub's NextScene)
/// and a marker "LoginScene", over the persistent services. The player has passed the login
/// page before unless a test says otherwise.
class MenuAdPageTest : public PromotionTest {
 protected:
  MenuAdPageTest() {
    steps().engine().RegisterScene(
        {content::basescene::BaseScene::kName, content::basescene::BaseScene::kBuildIndex, content::basescene::BaseScene::Build});
    steps().engine().RegisterScene({"MenuScene", 2, [] { engine::GameObject::Create("MenuSceneMarker"); }});
    steps().engine().RegisterScene({"LoginScene", 5, [] { engine::GameObject::Create("LoginSceneMarker"); }});
    // Without this key or a stored login, start-up would go to LoginScene instead of MenuScene.
    engine::Settings::SetInt(LoginSceneCalls::kPassedKey, 1);
  }

  void PutAdPicture() { std::ofstream(DataFile("korvane_ad.jpg")) << "advert picture"; }

  void OpenAdvertScene() {
    steps().engine().LoadScene("BaseScene");
    steps().Frames(2);
  }

  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
  static engine::GameObject* Panel() { return engine::GameObject::Find("MenuAd"); }

  // A missing button makes ASSERT_NE return from this helper alone: the test is marked as failed
  // but goes on with its next line.
  static void Press(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->Press();
  }
};

TEST_F(MenuAdPageTest, GoesStraightOnWhenNoAdvertCanBeShown) {
  // The defaults describe a device on which the advert could be shown, so a row names just the
  // condition that prevents it.
  struct Case {
    const char* name;
    std::vector<ADS> menuAds;
    bool picture;
    bool online = true;
    bool advertisedInstalled = false;
    bool excludedHere = false;
    bool shownBefore = false;
  };
  // In the last row KORVANE is listed and its picture is there, yet VELORA in front sends start-up
  // on. ADMOB in front of KORVANE behaves differently: there the maker's picture stands in, as a
  // later test shows.
  const Case cases[] = {
      {.name = "no network", .menuAds = {ADS::KORVANE}, .picture = true, .online = false},
      {.name = "no picture on the device", .menuAds = {ADS::KORVANE}, .picture = false},
      {.name = "advertised game installed", .menuAds = {ADS::KORVANE}, .picture = true, .advertisedInstalled = true},
      {.name = "this game is excluded", .menuAds = {ADS::KORVANE}, .picture = true, .excludedHere = true},
      {.name = "already shown in this run", .menuAds = {ADS::KORVANE}, .picture = true, .shownBefore = true},
      {.name = "AdMob only, nothing loaded", .menuAds = {ADS::ADMOB}, .picture = true},
      {.name = "a network with no start-up advert", .menuAds = {ADS::VELORA, ADS::KORVANE}, .picture = true},
  };
  StartServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(DataFile("korvane_ad.jpg"));
    // The cases share one folder, so the save file is removed to make the check for it below speak
    // for this case alone.
    std::filesystem::remove(DataFile("GameData.dat"));
    if (c.picture) PutAdPicture();
    engine::Device::SetInternetReachable(c.online);
    native->installedApps = c.advertisedInstalled ? std::set<std::string>{promotion_test::kAdvertised} : std::set<std::string>{};
    // StartServices has already copied the records, so the live configuration is changed here. The
    // list is filled either way, which shows that an entry for another game does not hold this one
    // back.
    config->CommonData->MenuAd.excludeMenuAds =
        c.excludedHere ? std::vector<std::string>{promotion_test::kApp} : std::vector<std::string>{"com.korvane.other"};
    config->BaseData->MenuAds = c.menuAds;
    MenuAdHandler_Korvane::isAdLoaded = c.shownBefore;

    OpenAdvertScene();
    steps().Frames(2);
    EXPECT_EQ(ActiveScene(), "MenuScene");
    if (c.online) {
      EXPECT_TRUE(std::filesystem::exists(DataFile("GameData.dat")));
    }
  }
}

TEST_F(MenuAdPageTest, TheLoginPageStandsBeforeTheMenuUntilPassedOnceOrALoginIsStored) {
  StartServices();
  config->BaseData->MenuAds = std::vector<ADS>{ADS::VELORA};
  struct Case {
    const char* name;
    bool passed;
    bool loginStored;
    const char* next;
  };
  const Case cases[] = {
      {"first start", false, false, "LoginScene"},
      {"passed as a guest", true, false, "MenuScene"},
      {"logged in with the social network", false, true, "MenuScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The constructor stored the passed key and earlier cases leave theirs behind, so both keys
    // are cleared. One of them is then enough to skip the login page.
    engine::Settings::DeleteKey(LoginSceneCalls::kPassedKey);
    engine::Settings::DeleteKey(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE);
    if (c.passed) engine::Settings::SetInt(LoginSceneCalls::kPassedKey, 1);
    if (c.loginStored) engine::Settings::SetInt(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE, 1);
    OpenAdvertScene();
    steps().Frames(2);
    EXPECT_EQ(ActiveScene(), c.next);
  }
}

TEST_F(MenuAdPageTest, MakersPictureStandsInForAMissingAdMobAdvertAndTheBackKeyClosesIt) {
  base.MenuAds = std::vector<ADS>{ADS::ADMOB, ADS::KORVANE};
  PutAdPicture();
  StartServices();
  OpenAdvertScene();

  ASSERT_EQ(ActiveScene(), "BaseScene");
  ASSERT_NE(Panel(), nullptr);
  auto* picture = engine::GameObject::Find("MenuAd_Click")->GetComponent<engine::Image>();
  EXPECT_EQ(picture->sprite(), DataFile("korvane_ad.jpg"));
  const engine::Vector2 size = picture->GetComponent<engine::RectTransform>()->sizeDelta();
  // The check holds the ratio, 600 / 372 or about 1.613, and leaves the absolute size open.
  EXPECT_NEAR(size.x / size.y, 600.0f / 372.0f, 0.001f);
  EXPECT_TRUE(MenuAdHandler_Korvane::isAdLoaded);

  Press("MenuAd_Click");
  EXPECT_EQ(opened, (std::vector<std::string>{std::string("market://details?id=") + promotion_test::kAdvertised}));

  engine::Input::FeedKeyDown(engine::KeyCode::Escape);
  steps().Frames(2);
  EXPECT_EQ(ActiveScene(), "MenuScene");
}

TEST_F(MenuAdPageTest, AFinishedCloudSyncHandsTheStartUpOnToTheMainScene) {
  base.MenuAds = std::vector<ADS>{ADS::KORVANE};
  PutAdPicture();
  StartServices();
  auto* playGames = services->AddComponent<GooglePlayGamesHandler>();
  OpenAdvertScene();
  ASSERT_EQ(ActiveScene(), "BaseScene") << "the advert is shown and waits";

  // The first pair of parentheses fetches the handler's callback and the second runs it, which
  // plays a finished sync without any client.
  playGames->cloudSyncFinished()();
  steps().Frames(2);
  EXPECT_EQ(ActiveScene(), "MenuScene");
}

TEST_F(MenuAdPageTest, APlayerWhoSignedInBeforeHasTheCloudCopySettledBeforeTheMainScene) {
  // No advert holds the page here, so a stay in BaseScene comes from the wait for the cloud copy.
  base.MenuAds = std::vector<ADS>{ADS::VELORA};
  GameData cloud;
  cloud.isRated = true;
  const std::string cloudJson = ToJson(cloud);
  for (const bool signedInBefore : {false, true}) {
    SCOPED_TRACE(signedInBefore ? "signed in before" : "never signed in");
    RecordingPlayGamesClient client;
    client.signedInBefore = signedInBefore;
    client.cloudData = {cloudJson.begin(), cloudJson.end()};
    // The client is local to this pass and handed over by pointer, so the services are destroyed
    // and the pointer is cleared before the pass ends.
    engine::PlayGamesClient::Use(&client);
    StartServices();
    services->AddComponent<GooglePlayGamesHandler>();
    OpenAdvertScene();
    if (signedInBefore) {
      EXPECT_EQ(ActiveScene(), "BaseScene") << "start-up waits for the cloud copy";
      // The client holds its answers back until this call, which lets the test see the waiting
      // state first.
      client.DeliverAnswers();
      steps().Frames(2);
      EXPECT_EQ(client.Count("Open(GameName)"), 1);
      ASSERT_TRUE(gameData->GameData);
      EXPECT_TRUE(gameData->GameData->isRated);
    } else {
      EXPECT_TRUE(client.calls().empty());
    }
    EXPECT_EQ(ActiveScene(), "MenuScene");
    // The services outlive scene loads, so without this the next pass would add a second set
    // beside them.
    engine::Destroy(services);
    steps().Frames(1);
    engine::PlayGamesClient::Use(nullptr);
  }
}

TEST_F(MenuAdPageTest, ClosingStartsTheDownloadOfANewerPromotedSet) {
  base.MenuAds = std::vector<ADS>{ADS::KORVANE};
  common.MiniMoreGames.miniGamesPkg = std::vector<std::string>{"com.korvane.bus0"};
  common.MiniMoreGames.version = 4;
  server.Serve("/allicons/bus0_L.jpg", "bus0 picture");
  server.Serve("/allicons/bus0_I.png", "bus0 icon");
  PutAdPicture();
  StartServices();
  OpenAdvertScene();
  ASSERT_TRUE(Panel()->activeSelf());

  Press("MenuAd_Close_Click");
  // The download goes on after the page is gone, because the downloader sits on the persistent
  // services object. The wait is therefore for the stored version, not for the scene.
  ASSERT_TRUE(StepUntil([this] { return gameData->GameData->miniMoregamesVersion == 4; }));
  EXPECT_EQ(ActiveScene(), "MenuScene");
  EXPECT_EQ(*gameData->GameData->miniMoregames, std::vector<std::string>{"com.korvane.bus0"});
}

TEST_F(MenuAdPageTest, ReturningFromTheBackgroundClosesTheShownAdvert) {
  base.MenuAds = std::vector<ADS>{ADS::KORVANE};
  PutAdPicture();
  StartServices();
  OpenAdvertScene();
  ASSERT_TRUE(Panel()->activeSelf());

  // Pausing by itself leaves the advert open and the resume closes it, so the two steps are
  // checked apart.
  steps().engine().SetApplicationPaused(true);
  steps().Frames(1);
  EXPECT_EQ(ActiveScene(), "BaseScene");
  steps().engine().SetApplicationPaused(false);
  steps().Frames(2);
  EXPECT_EQ(ActiveScene(), "MenuScene");
}

}  // namespace
