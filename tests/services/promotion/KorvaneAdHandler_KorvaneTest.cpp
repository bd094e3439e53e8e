/*
 * Checks the advert downloader against a loopback picture host: when it asks for a picture, what
 * lands in the data folder and what it remembers. A test fills the host with bytes by path, calls
 * StartServices, starts a download and steps frames until a flag, scene or stored value shows the
 * outcome. Records in common have to be changed before StartServices, because that call copies
 * them into the configuration.
 */
#include "services/promotion/KorvaneAdHandler_Korvane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "services/promotion/PromotionFixture.h"

namespace {

using promotion_test::PromotionTest;
using promotion_test::ReadFile;
using Handler = KorvaneAdHandler_Korvane;

constexpr const char* kAdPath = "/main/ads/citybus_L.jpg";

/// The stored day the picture was last fetched, as the game writes it on that day.
std::string StoredDay(int dayOfMonth) {
  // The clock stays on this day after the return, so a caller that needs the fixture's own time
  // has to set it again, as the test below does after building its table.
  engine::Device::SetClock([dayOfMonth] { return promotion_test::LocalDay(dayOfMonth); });
  return Handler::TodayText();
}

// A fetch is skipped when both the stored package and the stored day match. The clock stands on
// day 23, so a stored 22 leads to one request and a stored 23 to none, unless the package differs.
// A day that cannot be read counts as not today.
TEST_F(PromotionTest, AdPictureIsFetchedAtMostOncePerDayForTheSamePackage) {
  struct Case {
    const char* name;
    std::optional<std::string> storedPackage;
    std::optional<std::string> storedDay;
    bool fetches;
  };
  const Case cases[] = {
      {"nothing stored yet", std::nullopt, std::nullopt, true},
      {"same package, fetched earlier today", promotion_test::kAdvertised, StoredDay(23), false},
      {"same package, fetched yesterday", promotion_test::kAdvertised, StoredDay(22), true},
      {"new package, fetched earlier today", "com.korvane.oldgame", StoredDay(23), true},
      {"same package, day unreadable", promotion_test::kAdvertised, "someday", true},
  };
  engine::Device::SetClock([this] { return now; });
  server.Serve(kAdPath, "advert picture");
  StartServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Settings::DeleteAll();
    if (c.storedPackage) engine::Settings::SetString(Handler::PREVIOUS_PKG, *c.storedPackage);
    if (c.storedDay) engine::Settings::SetString(Handler::LAST_DOWNLOAD_TIME, *c.storedDay);
    // The host's record grows over the cases, so a case counts the entries added after this point.
    const std::size_t asked = server.requested().size();
    // The cases share one downloader, and a flag left over from the previous case could end the
    // wait too early.
    downloader->isIntialized = false;

    downloader->Initialize();
    ASSERT_TRUE(StepUntil([this] { return downloader->isIntialized; }));

    EXPECT_EQ(server.requested().size() - asked, c.fetches ? 1u : 0u);
    if (c.fetches) {
      EXPECT_EQ(engine::Settings::GetString(Handler::PREVIOUS_PKG), promotion_test::kAdvertised);
      EXPECT_EQ(engine::Settings::GetString(Handler::LAST_DOWNLOAD_TIME), StoredDay(23));
      engine::Device::SetClock([this] { return now; });
    }
  }
  EXPECT_EQ(ReadFile(DataFile("korvane_ad.jpg")), "advert picture");
}

TEST_F(PromotionTest, PortraitGameFetchesThePortraitPicture) {
  server.Serve("/main/ads/citybus.jpg", "portrait picture");
  StartServices();
  hub->isPotraitGame = true;
  downloader->Initialize();
  ASSERT_TRUE(StepUntil([this] { return downloader->isIntialized; }));
  EXPECT_EQ(server.requested(), (std::vector<std::string>{"/main/ads/citybus.jpg"}));
  EXPECT_EQ(ReadFile(DataFile("korvane_ad.jpg")), "portrait picture");
}

// Start-up waits for the picture in the start scene; every outcome must lead it on.
TEST_F(PromotionTest, EveryPictureOutcomeLeadsStartUpOnToTheAdvertScene) {
  // A failed or impossible fetch stores neither package nor day, so a later start does not take
  // the picture as already fetched. A server error still counts as one request, while without a
  // network the host sees none.
  struct Case {
    const char* name;
    bool online;
    bool broken;
    std::size_t requests;
    bool remembered;
  };
  const Case cases[] = {
      {"fetched", true, false, 1, true},
      {"server error", true, true, 1, false},
      {"no network", false, false, 0, false},
  };
  steps().engine().RegisterScene({"StartScene", 0, [] {}});
  steps().engine().RegisterScene({"BaseScene", 1, [] { engine::GameObject::Create("AdvertSceneMarker"); }});
  StartServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended in BaseScene, so the start scene is loaded again. The services
    // survive this because they are marked DontDestroyOnLoad.
    steps().engine().LoadScene("StartScene");
    steps().Frames(1);
    engine::Settings::DeleteAll();
    engine::Device::SetInternetReachable(c.online);
    // The host looks at its broken paths first, so a path once broken stays broken even when it is
    // served again. The offline case can follow the server error because it sends no request; a
    // case that needs the picture has to stand before it.
    c.broken ? server.Break(kAdPath) : server.Serve(kAdPath, "advert picture");
    const std::size_t asked = server.requested().size();
    downloader->isIntialized = false;

    downloader->Initialize();
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == "BaseScene"; }));
    EXPECT_TRUE(downloader->isIntialized);
    EXPECT_EQ(server.requested().size() - asked, c.requests);
    EXPECT_EQ(engine::Settings::HasKey(Handler::PREVIOUS_PKG), c.remembered);
    EXPECT_EQ(engine::Settings::HasKey(Handler::LAST_DOWNLOAD_TIME), c.remembered);
  }
}

// The name is the text after the last dot: com.korvane.citybus gives citybus, and tractor, having
// no dot, is taken whole. Orientation changes the picture's suffix but not the icon's.
TEST(PromotedGameLinks, NamesComeFromTheLastPartOfThePackageAndTheOrientation) {
  struct Case {
    std::string package;
    bool portrait;
    std::string picture;
    std::string icon;
  };
  const std::string folder = "http://host/allicons/";
  const Case cases[] = {
      {"com.korvane.citybus", false, folder + "citybus_L.jpg", folder + "citybus_I.png"},
      {"com.korvane.citybus", true, folder + "citybus.jpg", folder + "citybus_I.png"},
      {"tractor", false, folder + "tractor_L.jpg", folder + "tractor_I.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    EXPECT_EQ(Handler::MiniGamePictureLink(folder, c.package, c.portrait), c.picture);
    EXPECT_EQ(Handler::MiniGameIconLink(folder, c.package), c.icon);
  }
}

// Files are named by position in the list, not by package: com.korvane.bus1 at index 1 becomes
// AD1.jpg and AD1_I.png. The list and its version reach the game data together.
TEST_F(PromotionTest, PromotedGamesAreStoredByPositionAndTheSetIsTakenOnceAllIconsArrived) {
  common.MiniMoreGames.miniGamesPkg = std::vector<std::string>{"com.korvane.bus0", "com.korvane.bus1"};
  common.MiniMoreGames.version = 5;
  for (const char* name : {"bus0", "bus1"}) {
    server.Serve(std::string("/allicons/") + name + "_L.jpg", std::string(name) + " picture");
    server.Serve(std::string("/allicons/") + name + "_I.png", std::string(name) + " icon");
  }
  StartServices();

  downloader->DownloadMiniMoreGames();
  ASSERT_TRUE(StepUntil([this] { return gameData->GameData->miniMoregames.has_value(); }));

  std::vector<std::string> asked = server.requested();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"/allicons/bus0_I.png", "/allicons/bus0_L.jpg", "/allicons/bus1_I.png",
                                             "/allicons/bus1_L.jpg"}));
  EXPECT_EQ(ReadFile(DataFile("AD0.jpg")), "bus0 picture");
  EXPECT_EQ(ReadFile(DataFile("AD0_I.png")), "bus0 icon");
  EXPECT_EQ(ReadFile(DataFile("AD1.jpg")), "bus1 picture");
  EXPECT_EQ(ReadFile(DataFile("AD1_I.png")), "bus1 icon");
  EXPECT_EQ(DownloadMiniGamesTask::count, 2);
  EXPECT_EQ(*gameData->GameData->miniMoregames, *common.MiniMoreGames.miniGamesPkg);
  EXPECT_EQ(gameData->GameData->miniMoregamesVersion, 5);
  // Saved with the pictures, so that a restart does not fetch the set again.
  const auto onDisk = GameDataFromJson(gameData->getLocalGameData(GameConstants_Korvane::LocalGameDataPath()));
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->miniMoregamesVersion, 5);
}

TEST_F(PromotionTest, AFailedIconKeepsTheEarlierSetAndFiles) {
  common.MiniMoreGames.miniGamesPkg = std::vector<std::string>{"com.korvane.bus0", "com.korvane.bus1"};
  common.MiniMoreGames.version = 2;
  server.Serve("/allicons/bus0_L.jpg", "bus0 picture");
  server.Serve("/allicons/bus0_I.png", "bus0 icon");
  server.Serve("/allicons/bus1_L.jpg", "bus1 picture");
  server.Break("/allicons/bus1_I.png");
  {
    std::ofstream(DataFile("AD1_I.png")) << "earlier icon";
  }
  StartServices();
  gameData->GameData->miniMoregames = std::vector<std::string>{"com.korvane.earlier"};
  gameData->GameData->miniMoregamesVersion = 1;

  downloader->DownloadMiniMoreGames();
  // Two packages with two files each make four requests, and bus0 is the one that counts. The host
  // records a request before it answers, so four entries do not yet mean that the last answer was
  // handled.
  ASSERT_TRUE(StepUntil([this] { return server.requested().size() == 4 && DownloadMiniGamesTask::count == 1; }));
  // The extra frames give the failed answer time to arrive, so that the checks below do not pass
  // merely because nothing has happened yet.
  steps().Frames(10);

  EXPECT_EQ(ReadFile(DataFile("AD1_I.png")), "earlier icon");
  EXPECT_EQ(*gameData->GameData->miniMoregames, std::vector<std::string>{"com.korvane.earlier"});
  EXPECT_EQ(gameData->GameData->miniMoregamesVersion, 1);
}

}  // namespace
