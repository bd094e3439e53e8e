/*
 * Runs the whole start-up, from the start scene to the base scene, against a table of web answers.
 * Launch loads the start scene, whose builder copies the fixture's addresses, time-out and
 * switches into the components, so a test must change those fields beforehand. The connectivity
 * probe decides between online and offline; then come the server time, the two configuration
 * documents, a possible update dialog and the start-up advert, and last the change of scene. Tests
 * judge the path by the requests recorded, the calls into the device library and the data held at
 * the end. Where time-outs or real transfers matter, chosen addresses go to a loopback server
 * instead.
 */
#include "services/hub/PluginManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/LocalAdvertSdk.h"
#include "platform/core/BackgroundWork.h"
#include "platform/device/AssetPath.h"
#include "platform/web/Web.h"
#include "platform/web/WebTestServer.h"
#include "support/LoopbackServer.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/MainThread.h"
#include "services/config/ServerDataHandler.h"
#include "services/native/NativeBridgeFixture.h"
#include "services/promotion/KorvaneAdHandler_Korvane.h"
#include "services/startup/InternetHandler.h"
#include "services/startup/TrackInstallsHandler.h"
#include "state/GameDataHandler.h"
#include "support/TestSupport.h"

namespace {

using Clock = std::chrono::system_clock;

constexpr const char* kServer = "http://maker.test";
constexpr const char* kProbe = "http://maker.test/generate_204";
constexpr const char* kCommon = "http://maker.test/config/common.json";
constexpr const char* kBase = "http://maker.test/config/base.json";
constexpr const char* kTime = "http://maker.test/time.php";
constexpr const char* kInstallCount = "http://maker.test/gamedownload/installcount.php?gamesid=com.korvane.tambrel";
constexpr const char* kExitPicture = "http://maker.test/exit.jpg";
// Written the way the recording device library notes a call: the method name with its arguments
// joined by commas.
constexpr const char* kUpdateDialog =
    "showAlertDialog(Tambrel - Running Game,Please Update The Game To Latest Version!!!,Update,Cancel,false)";

// Gives an empty string if the file cannot be opened.
std::string Packaged(const std::string& name) {
  std::ifstream file(engine::AssetPath("config/" + name + ".txt"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

using testing_support::LocalTime;

// The status is separate from the body, so this also builds error pages, such as status 500 with
// text. An unreachable server has an error and no status at all.
engine::WebAnswer Ok(std::string body, long status = 200) { return {.statusCode = status, .body = std::move(body)}; }
engine::WebAnswer Unreachable() { return {.error = "Could not resolve host"}; }

/// A start scene (build index 0) with the hub, the bridge on a recording device library, the
/// configuration holder, the connectivity checker, the install reporter, AdMob on the local
/// advert networks and the game data; a marker "BaseScene" (build index 1). The web answers
/// from the table `answers` (anything else is unreachable) and records what was asked.
class StartupTest : public native_test::NativeBridgeTest {
 protected:
  StartupTest() {
    engine::Engine& engine = steps().engine();
    engine.AddSystem<engine::Web>().SetResponder(
        [this](const engine::WebRequest& request) -> std::optional<engine::WebAnswer> {
          // Recorded before the choice of table or network, so Asked counts both kinds.
          requested.push_back(request.url());
          // Giving no answer here hands the request on to the real network.
          if (networkURLs.contains(request.url())) return std::nullopt;
          const auto it = answers.find(request.url());
          return it == answers.end() ? Unreachable() : it->second;
        });
    // Documents are read on a worker, each result in the frame after its start as in the driver.
    engine.AddSystem<engine::BackgroundWork>().SetWaitsEachFrame(true);
    adverts = &engine.AddSystem<engine::LocalAdvertSdk>();
    engine::AdvertSdk::Use(adverts);
    engine::Device::SetInternetReachable(true);
    engine::Device::SetClock([] { return LocalTime(2026, 6, 1, 12, 0, 0); });
    // The downloaded document is the packaged one with a few changes. The delay of 42 marks it as
    // downloaded, version 1.0 equals the app's own and so raises no dialog, and tests of the other
    // start-up adverts replace MenuAds.
    base = nlohmann::json::parse(Packaged(ServerDataHandler::kPackagedBaseDataName));
    base["MenuAds"] = {static_cast<int>(ADS::VELORA)};
    base["version"]["armv7"] = "1.0";
    base["AdsDelay"]["AdToAdDelay"] = 42;
    base["ExitGame"]["gameLink"] = kExitPicture;
    answers = {{kProbe, Ok({}, 204)},
               {kCommon, Ok(Packaged(ServerDataHandler::kPackagedCommonDataName))},
               {kTime, Ok("31-12-2026#23:59:59")},
               {kInstallCount, Ok("OK")},
               {kExitPicture, Ok("exit picture bytes")}};
    // The builder runs when the scene is loaded, not here, so it sees the field values a test has
    // set by then.
    engine.RegisterScene({"Start", 0, [this] { BuildStartScene(); }});
    engine.RegisterScene({"BaseScene", 1, [] { engine::GameObject::Create("BaseMarker"); }});
  }
  ~StartupTest() override {
    // Pending main-thread work and the advert SDK pointer are shared across tests, so both are
    // cleared before the next fixture is made.
    MainThread::ClearPending();
    engine::AdvertSdk::Use(nullptr);
  }

  void BuildStartScene() {
    engine::GameObject* object = engine::GameObject::Create("PluginManager");
    // Keeps this object alive through the change to the base scene. The tests read the hub, holder
    // and bridge after that change.
    engine::DontDestroyOnLoad(object);
    object->AddComponent<GameDataHandler>();
    holder = object->AddComponent<ServerDataHandler>();
    holder->BaseDataFileName = packagedBaseName;
    holder->serverAddress = kServer;
    hub = object->AddComponent<PluginManager>();
    hub->CommonDataURL = commonURL;
    hub->BaseDataURL = baseURL;
    hub->TimeServiceHost = timeServiceHost;
    bridge = object->AddComponent<KorvaneLibHandler_Korvane>();
    checker = object->AddComponent<InternetHandler>();
    checker->checkURL = checkURL;
    // The time-out is set on the checker alone, yet the documents, the time query and the advert
    // picture are held to it too.
    checker->timeOut = timeOut;
    object->AddComponent<TrackInstallsHandler>()->TrackServer = "http://maker.test";
    object->AddComponent<AdmobHandler_Korvane>();
    object->AddComponent<MainThread>();
    if (withMakersAdvert) object->AddComponent<KorvaneAdHandler_Korvane>();
  }

  /// Launches with the base document as it stands, then runs frames until the base scene is
  /// active or frames have passed.
  void Launch(int frames = 60) {
    // An answer the test has set itself is kept. Otherwise the document is turned into text now,
    // so changes to base must be made before the launch.
    if (!answers.contains(kBase)) answers[kBase] = Ok(base.dump());
    steps().engine().LoadScene("Start");
    // The limit matters for tests that expect to stay in the start scene, such as those with an
    // open update dialog.
    for (int i = 0; i < frames && !InBaseScene(); ++i) steps().Frames(1);
    // Routines started on the way (install report, exit picture) finish in the next frames.
    steps().Frames(3);
  }
  static bool InBaseScene() { return engine::SceneManager::GetActiveScene().name == "BaseScene"; }
  int Asked(const std::string& url) const { return static_cast<int>(std::count(requested.begin(), requested.end(), url)); }

  std::map<std::string, engine::WebAnswer> answers;
  std::vector<std::string> requested;
  nlohmann::json base;
  std::string checkURL = kProbe;
  std::string commonURL = kCommon;
  std::string baseURL = kBase;
  std::string timeServiceHost = kServer;
  /// Addresses that go to the real network (a loopback test server) instead of the table.
  std::set<std::string> networkURLs;
  bool withMakersAdvert = false;
  float timeOut = 10.0f;
  std::string packagedBaseName = ServerDataHandler::kPackagedBaseDataName;
  engine::LocalAdvertSdk* adverts = nullptr;
  ServerDataHandler* holder = nullptr;
  InternetHandler* checker = nullptr;
};

TEST_F(StartupTest, OnlineLaunchAsksInOrderTakesTheDownloadsAndReachesBaseScene) {
  Launch();
  ASSERT_TRUE(InBaseScene());
  // The order is part of the check. The probe comes first because it decides whether the rest is
  // asked, and the exit picture comes after the base document because that is where its address
  // stands.
  EXPECT_EQ(requested, (std::vector<std::string>{kProbe, kTime, kCommon, kBase, kExitPicture, kInstallCount}));
  EXPECT_TRUE(hub->isInternetAvailable);
  ASSERT_TRUE(holder->BaseData);
  EXPECT_EQ(holder->BaseData->AdsDelay.AdToAdDelay, 42.0f);
  EXPECT_TRUE(holder->isInitilized);
  // The server's time differs from the device clock's June date, which shows which of the two was
  // taken.
  EXPECT_EQ(hub->currentDateTime, LocalTime(2026, 12, 31, 23, 59, 59));
  EXPECT_EQ(engine::Settings::GetString(TrackInstallsHandler::kReportedKey), "Increased");
  EXPECT_TRUE(native->CallsOf("showAlertDialog").empty());
  // The field holds the path of the saved picture, so the bytes are read back from disk.
  std::ifstream picture(hub->gameExitTexture, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(picture), {}), "exit picture bytes");
  // The exit web page is loaded once the configuration is there, online only.
  EXPECT_EQ(native->CallsOf("showWebView").size(), 1u);
}

TEST_F(StartupTest, UnreachableProbeStartsOfflineFromThePackagedCopiesAndTheDeviceClock) {
  // Without its table entry the probe fails, and the device reports no network either. After that
  // no other address may be asked.
  answers.erase(kProbe);
  engine::Device::SetInternetReachable(false);
  Launch();
  ASSERT_TRUE(InBaseScene());
  EXPECT_FALSE(hub->isInternetAvailable);
  EXPECT_EQ(requested, std::vector<std::string>{kProbe});
  ASSERT_TRUE(holder->BaseData && holder->CommonData);
  EXPECT_EQ(*holder->BaseData, ReadBaseData(Packaged(ServerDataHandler::kPackagedBaseDataName)));
  EXPECT_EQ(hub->currentDateTime, LocalTime(2026, 6, 1, 12, 0, 0));
  ASSERT_NE(GameDataHandler::Instance, nullptr);
  EXPECT_TRUE(GameDataHandler::Instance->GameData);
  EXPECT_TRUE(native->CallsOf("showWebView").empty());
  EXPECT_FALSE(engine::Settings::HasKey(TrackInstallsHandler::kReportedKey));
}

TEST_F(StartupTest, ProbeSlowerThanTimeOutCountsAsNoConnection) {
  WebTestServer server;
  ASSERT_TRUE(server.bound());
  checkURL = server.url("/stall");
  networkURLs = {checkURL};
  timeOut = 0.1f;
  // The server holds the answer until it is destroyed.
  Launch(30);
  EXPECT_TRUE(checker->failed);
  // The failure comes from the checker's own timer passing the limit, since the server never
  // answers.
  EXPECT_GT(checker->timer, checker->timeOut);
  EXPECT_FALSE(hub->isInternetAvailable);
  EXPECT_TRUE(InBaseScene());
  EXPECT_EQ(Asked(kCommon), 0);
}

// A server that takes the connection and then never finishes its answer, holding it or
// trickling it a byte at a time, must not hold the way into the game: the loading indicator is
// up while start-up waits, the documents are given up on once their shared time-out has passed
// (the second one is then not asked at all), and the packaged copies stand in.
class HangingDocumentServerTest : public StartupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HangingDocumentServerTest, DocumentsGiveUpAtTheTimeOutAndThePackagedCopiesStandIn) {
  WebTestServer server;
  ASSERT_TRUE(server.bound());
  commonURL = server.url(GetParam());
  // The query keeps the same server behaviour but makes the two addresses distinct, so their
  // requests can be counted separately.
  baseURL = server.url(std::string(GetParam()) + "?base");
  networkURLs = {commonURL, baseURL};
  timeOut = 0.5f;
  steps().engine().LoadScene("Start");
  // Ten frames are well within the half second, so the launch is still waiting and the loading
  // indicator must be up.
  steps().Frames(10);
  EXPECT_EQ(native->CallsOf("showLoading").size(), 1u);
  EXPECT_TRUE(native->CallsOf("dismissLoading").empty());

  ASSERT_TRUE(steps().FramesUntil([] { return InBaseScene(); }));
  EXPECT_TRUE(hub->isInternetAvailable);
  // Both documents share one timer. The first uses up the whole allowance, so the second is
  // skipped: one request for the common document, none for the base.
  EXPECT_GT(holder->timer, timeOut);
  EXPECT_EQ(Asked(commonURL), 1);
  EXPECT_EQ(Asked(baseURL), 0);
  EXPECT_EQ(holder->BaseData, ReadBaseData(Packaged(ServerDataHandler::kPackagedBaseDataName)));
  ASSERT_TRUE(holder->CommonData);
  // The packaged link begins with the same server address that the start scene gives to the
  // holder.
  EXPECT_EQ(holder->CommonData->MenuAd.KorvaneAd.Landscape_Link, "http://maker.test/files/main/ads/skyferry_ad.jpg");
  EXPECT_EQ(native->CallsOf("dismissLoading").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, HangingDocumentServerTest, ::testing::Values("/stall", "/trickle"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

TEST_F(StartupTest, DocumentsFromARealServerThatAnswersInTimeAreTaken) {
  testing_support::LoopbackServer server;
  // The text is made when the request arrives, so base must not change once the server has
  // started.
  server.http().Get("/base.json", [this](const httplib::Request&, httplib::Response& response) {
    response.set_content(base.dump(), "application/json");
  });
  ASSERT_TRUE(server.Start());
  baseURL = server.url("/base.json");
  networkURLs = {baseURL};
  // Generous, since when the answer arrives is a matter of real time, not of frames.
  timeOut = 1000.0f;
  steps().engine().LoadScene("Start");
  ASSERT_TRUE(steps().FramesUntil([] { return InBaseScene(); }));
  EXPECT_LT(holder->timer, timeOut);
  ASSERT_TRUE(holder->BaseData);
  // 42 stands in the served document, so it shows that the download was taken and not the packaged
  // copy.
  EXPECT_EQ(holder->BaseData->AdsDelay.AdToAdDelay, 42.0f);
}

// The other requests on the way into the game keep the same time-out: the server time falls back
// to the device clock and the start-up advert goes on without its picture.
TEST_F(StartupTest, TimeQueryAndStartUpAdvertPictureGiveUpAtTheTimeOut) {
  WebTestServer server;
  ASSERT_TRUE(server.bound());
  timeServiceHost = server.url("/stall");
  const std::string picture = server.url("/stall/skyferry_ad.jpg");
  // The hub adds the script name to its host, so the full address has to be listed here for the
  // request to reach the network.
  networkURLs = {timeServiceHost + "/time.php", picture};
  nlohmann::json common = nlohmann::json::parse(Packaged(ServerDataHandler::kPackagedCommonDataName));
  common["MenuAd"]["KorvaneAd"]["Landscape_Link"] = picture;
  answers[kCommon] = Ok(common.dump());
  base["MenuAds"] = {static_cast<int>(ADS::KORVANE)};
  // The advert named in MenuAds needs its handler in the start scene, which the builder adds only
  // when this is set.
  withMakersAdvert = true;
  timeOut = 0.5f;
  // Launch is not used here because the wait runs until the base scene and not for a number of
  // frames, so the base answer has to be entered by hand.
  answers[kBase] = Ok(base.dump());
  steps().engine().LoadScene("Start");
  ASSERT_TRUE(steps().FramesUntil([] { return InBaseScene(); }));
  EXPECT_EQ(hub->currentDateTime, LocalTime(2026, 6, 1, 12, 0, 0));
  // Nothing is saved under the advert's file name when its download is given up.
  EXPECT_FALSE(std::filesystem::exists(engine::Device::persistentDataPath() + "/korvane_ad.jpg"));
}

struct FallbackCase {
  const char* name;
  engine::WebAnswer baseAnswer;
  const char* packagedBaseName;
  // If false, the test expects no base document at all, and the start-up must still count as
  // initialized and reach the base scene.
  bool expectPackaged;  // else absent
};

class StartupFallbackTest : public StartupTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(StartupFallbackTest, BaseDocumentComesFromTheNetworkOrThePackagedCopy) {
  const FallbackCase& c = GetParam();
  answers[kBase] = c.baseAnswer;
  // The name is copied to the holder when the scene is built, so it has to be set before the
  // launch.
  packagedBaseName = c.packagedBaseName;
  Launch();
  EXPECT_TRUE(InBaseScene());
  EXPECT_TRUE(holder->isInitilized);
  if (c.expectPackaged) {
    EXPECT_EQ(holder->BaseData, ReadBaseData(Packaged(ServerDataHandler::kPackagedBaseDataName)));
  } else {
    EXPECT_FALSE(holder->BaseData);
  }
  // The common document came from the network all the same.
  EXPECT_TRUE(holder->CommonData);
}

// Text that is not JSON is treated like a failed request even though its status is 200. With a
// packaged name that does not exist there is nothing left to fall back on.
INSTANTIATE_TEST_SUITE_P(
    Answers, StartupFallbackTest,
    ::testing::Values(
        FallbackCase{"NetworkFailureFallsBack", Unreachable(), ServerDataHandler::kPackagedBaseDataName, true},
        FallbackCase{"TextThatIsNotJsonFallsBack", Ok("<html>maintenance</html>"),
                     ServerDataHandler::kPackagedBaseDataName, true},
        FallbackCase{"MissingPackagedCopyLeavesItAbsent", Unreachable(), "NoSuchCopy", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ServerDocumentWithAnErrorStatusIsStillRead) {
  // Documents are judged by their content and not by their status. The exit picture and the
  // install report are stricter and refuse an error status.
  answers[kBase] = Ok(base.dump(), 500);
  Launch();
  ASSERT_TRUE(holder->BaseData);
  EXPECT_EQ(holder->BaseData->AdsDelay.AdToAdDelay, 42.0f);
}

TEST(ServerTime, ReadsDayMonthYearAndClockOrNothing) {
  EXPECT_EQ(PluginManager::ParseServerTime("31-12-2026#23:59:59"), LocalTime(2026, 12, 31, 23, 59, 59));
  // The day comes first, so this is 1 February. Single digits and a trailing line end are
  // accepted.
  EXPECT_EQ(PluginManager::ParseServerTime("1-2-2027#7:05:09\r\n"), LocalTime(2027, 2, 1, 7, 5, 9));
  // These fail on missing parts, another order or separator, values out of range or letters. 29
  // February is refused because 2027 is not a leap year.
  for (const char* bad : {"", "31-12-2026", "31-12-2026#23:59", "2026-12-31#23:59:59x", "31/12/2026#23:59:59",
                          "32-12-2026#00:00:00", "31-12-2026#24:00:00", "aa-12-2026#00:00:00", "29-02-2027#00:00:00",
                          // Past what the system clock holds (2262): no time at all, not a wrapped one.
                          "25-12-5024#16:02:08", "01-01-32767#00:00:00"}) {
    EXPECT_FALSE(PluginManager::ParseServerTime(bad)) << bad;
  }
}

TEST_F(StartupTest, CurrentDateTimeRunsOnFromTheServerTimeAcrossTheYearEnd) {
  Launch();
  steps().Seconds(10.0f);
  // Ten seconds on from 23:59:59 is 00:00:09 on New Year's Day. The comparison allows more, since
  // the frames run during the launch count as well.
  EXPECT_GE(hub->CurrentDateTime(), LocalTime(2027, 1, 1, 0, 0, 9));
}

TEST_F(StartupTest, ExitPictureAnsweredWithAnErrorPageIsNotKept) {
  answers[kExitPicture] = Ok("not found page", 404);
  Launch();
  // One request and no second try; neither the path nor a file is left behind.
  EXPECT_EQ(Asked(kExitPicture), 1);
  EXPECT_EQ(hub->gameExitTexture, "");
  EXPECT_FALSE(std::filesystem::exists(engine::Device::persistentDataPath() + PluginManager::kExitTextureFile));
}

TEST_F(StartupTest, FailedTimeQueryTakesTheDeviceClock) {
  // The device is online here, so only the time falls back and the launch otherwise goes on as
  // usual.
  answers.erase(kTime);
  Launch();
  EXPECT_EQ(hub->currentDateTime, LocalTime(2026, 6, 1, 12, 0, 0));
}

// The published version "1.0" of the app itself is the online launch above: no dialog.
class PublishedVersionTest : public StartupTest, public ::testing::WithParamInterface<const char*> {};

// Versions are compared as text and not by order: even "1.0.0" or a trailing space counts as
// different from "1.0" and raises the dialog.
TEST_P(PublishedVersionTest, AnyOtherTextThanTheAppVersionOffersTheUpdate) {
  base["version"]["armv7"] = GetParam();
  Launch();
  EXPECT_FALSE(InBaseScene());
  EXPECT_EQ(native->CallsOf("showAlertDialog"), std::vector<std::string>{kUpdateDialog});
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::UPDATEPOPUP);
}

INSTANTIATE_TEST_SUITE_P(Texts, PublishedVersionTest, ::testing::Values("1.0.0", "1.1", "1.0 ", "v1.0"));

class UpdateDialogTest : public StartupTest {
 protected:
  void SetUp() override {
    base["version"]["armv7"] = "2.0";
    // The launch uses up its frames without reaching the base scene, because the dialog waits for
    // an answer. If an ASSERT in SetUp fails, GoogleTest skips the test body.
    Launch();
    ASSERT_EQ(native->CallsOf("showAlertDialog"), std::vector<std::string>{kUpdateDialog});
    ASSERT_FALSE(InBaseScene());
  }
};

TEST_F(UpdateDialogTest, DecliningContinuesTheStartUp) {
  Callback("AlertCallback", "no");
  steps().Frames(2);
  EXPECT_TRUE(InBaseScene());
}

TEST_F(UpdateDialogTest, AcceptingOpensTheStorePageAndWaitsForTheReturnFromTheBackground) {
  Callback("AlertCallback", "yes");
  // Thirty frames show that opening the store page does not by itself let the start-up go on.
  steps().Frames(30);
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.korvane.tambrel"});
  EXPECT_FALSE(InBaseScene());
  // Going to the background and coming back stands for the visit to the store. After the return
  // the start-up continues and the dialog type is cleared.
  steps().engine().SetApplicationPaused(true);
  steps().Frames(1);
  steps().engine().SetApplicationPaused(false);
  steps().Frames(2);
  EXPECT_TRUE(InBaseScene());
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::NONE);
}

TEST_F(StartupTest, AdmobStartUpAdvertHoldsTheStartSceneUntilItsFirstInterstitialAnswers) {
  base["MenuAds"] = {static_cast<int>(ADS::ADMOB), static_cast<int>(ADS::KORVANE)};
  // The interstitial answers after two seconds, which the frames of the launch do not reach. The
  // start scene must therefore still be active at first and give way during the next two seconds.
  adverts->SetFill(AdmobHandler_Korvane::kNetworkName, {.fills = true, .delaySeconds = 2.0f});
  Launch(60);
  EXPECT_FALSE(InBaseScene());
  steps().Seconds(2.0f);
  EXPECT_TRUE(InBaseScene());
  ASSERT_NE(AdmobHandler_Korvane::Instance, nullptr);
  EXPECT_TRUE(AdmobHandler_Korvane::Instance->isInitialized);
}

TEST_F(StartupTest, MakersStartUpAdvertLoadsBaseSceneOnceItsPictureIsSettled) {
  // The packaged document names the picture on the maker's server, wherever that is.
  const char* picture = "http://maker.test/files/main/ads/skyferry_ad.jpg";
  // The answer has to be in the table before the launch, or the picture would count as unreachable
  // and its success would not be covered.
  answers[picture] = Ok("advert picture");
  base["MenuAds"] = {static_cast<int>(ADS::KORVANE)};
  withMakersAdvert = true;
  Launch();
  EXPECT_TRUE(InBaseScene());
  EXPECT_EQ(Asked(picture), 1);
}

TEST_F(StartupTest, InstallIsReportedUntilItSucceedsOnce) {
  answers[kInstallCount] = Ok("server error page", 500);
  Launch();
  EXPECT_EQ(Asked(kInstallCount), 1);
  EXPECT_FALSE(engine::Settings::HasKey(TrackInstallsHandler::kReportedKey)) << "an error page counted nothing";
  // A failed report still ends the handler's initialization, so it cannot hold up the start-up.
  EXPECT_TRUE(TrackInstallsHandler::Instance->isInitialized);

  answers.erase(kInstallCount);
  requested.clear();
  // Runs the report again by hand, as a later launch would, now with the server unreachable.
  // Clearing the record first makes the count cover this run alone.
  TrackInstallsHandler::Instance->StartCoroutine(TrackInstallsHandler::Instance->Initialize());
  steps().Frames(3);
  EXPECT_EQ(Asked(kInstallCount), 1);
  EXPECT_FALSE(engine::Settings::HasKey(TrackInstallsHandler::kReportedKey)) << "nor did an unreachable server";

  // Once the key is stored, a further run must send no request, so an install is not counted
  // twice.
  engine::Settings::SetString(TrackInstallsHandler::kReportedKey, "Increased");
  requested.clear();
  TrackInstallsHandler::Instance->StartCoroutine(TrackInstallsHandler::Instance->Initialize());
  steps().Frames(3);
  EXPECT_EQ(Asked(kInstallCount), 0);
}

}  // namespace
