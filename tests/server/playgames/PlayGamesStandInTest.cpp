/*
 * Runs the local Play Games service and the game's client for it against each other over loopback
 * HTTP. The fixture steps an engine by hand: a client call starts a request, frames run until its
 * callback has answered, and a helper returns that answer as a plain value. Tests of refusals skip
 * the client and send raw requests with a token from RawToken. Accounts, scores, achievements and
 * saved games live in a folder that outlasts a restart of the service, while sessions do not. The
 * last test checks the SHA-256 function alone.
 */
#include "playgames/PlayGamesStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/web/Web.h"
#include "GuardedHttpServer.h"
#include "Sha256.h"
#include "services/hub/PluginManager.h"
#include "social/playgames/GooglePlayGamesHandler.h"
#include "social/playgames/LocalPlayGamesClient.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameData.h"
#include "state/GameDataHandler.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kBoard = "CgkIq4mT1cAVEAIQAQ";
constexpr const char* kFirstRider = "CgkIq4mT1cAVEAIQAg";
constexpr const char* kRailConqueror = "CgkIq4mT1cAVEAIQCA";
constexpr const char* kFastestDriver = "CgkIq4mT1cAVEAIQCQ";

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

/// The stand-in alone on 127.0.0.1, serving until destroyed.
class LoopbackStandIn : public testing_support::BasicLoopbackServer<tambrel_server::GuardedHttpServer> {
 public:
  /// port 0: one the system picks.
  LoopbackStandIn(const std::filesystem::path& dataDir, int port) {
    // The routes are mounted before Start, so no request can reach the server without them.
    tambrel_server::MountPlayGamesStandIn(http(), dataDir);
    Start(port);
  }
};

/// An engine with the web system, an in-memory settings store, the stand-in on loopback with
/// its files in a temporary folder, and local clients pointed at it.
class PlayGamesStandInTest : public ::testing::Test {
 protected:
  // The settings store, the log echo and the current client are shared by the whole process. What
  // is set here or in a test is undone in the destructor, so the next test starts from the same
  // state.
  PlayGamesStandInTest() : store_(engine::SettingsStore::OpenInMemory()) {
    engine::Settings::Use(store_.get());
    engine::Debug::SetEcho(false);
    steps_.engine().AddSystem<engine::Web>();
    StartStandIn();
  }
  ~PlayGamesStandInTest() override {
    // The pointers are cleared in the body because members are destroyed after it. Otherwise the
    // settings would still point to store_ once it is freed.
    engine::PlayGamesClient::Use(nullptr);
    engine::Device::Reset();
    GameConstants_Korvane::ResetLocalGameDataPath();
    engine::Debug::SetEcho(true);
    engine::Settings::Use(nullptr);
  }

  /// Starts the stand-in, or restarts it on the same address with the same files.
  void StartStandIn() {
    // The port is read before the old server goes, and the old server goes before the new one
    // binds, since both need the same port. Clients made earlier hold the address and can
    // therefore reach the new server. On the first call the port is 0 and the system picks one.
    const int port = standIn_ ? standIn_->port() : 0;
    standIn_.reset();
    standIn_ = std::make_unique<LoopbackStandIn>(dir_.path() / "standin", port);
    ASSERT_TRUE(standIn_->bound());
  }

  /// A client of the player id (key: key) on a device whose clock reads nowMs.
  std::unique_ptr<LocalPlayGamesClient> Device(const std::string& id, const std::string& key,
                                               std::int64_t nowMs = 1000) {
    // The id and key reach the client through the one shared settings store, so the next call
    // overwrites them. Tests that use different ids or keys sign each client in before they make
    // the next.
    engine::Settings::SetString(LocalPlayGamesClient::PLAYGAMES_PLAYER_ID, id);
    engine::Settings::SetString(LocalPlayGamesClient::PLAYGAMES_PLAYER_KEY, key);
    return std::make_unique<LocalPlayGamesClient>(
        LocalPlayGamesClient::Options{.serverUrl = standIn_->url(), .nowMs = [nowMs] { return nowMs; }});
  }

  // Answers come through callbacks while frames run, so a test has to step the engine instead of
  // just waiting. The result tells whether the condition came true.
  bool Until(const std::function<bool()>& done) { return steps_.FramesUntil(done); }

  struct SignInAnswer {
    bool success = false;
    std::string message;
  };
  SignInAnswer SignIn(LocalPlayGamesClient& client) {
    std::optional<SignInAnswer> answer;
    client.Authenticate([&](bool success, const std::string& message) { answer = SignInAnswer{success, message}; });
    EXPECT_TRUE(Until([&] { return answer.has_value(); }));
    // If no answer came, the check above has already failed the test. The default value only keeps
    // the caller from reading an empty optional.
    return answer.value_or(SignInAnswer{});
  }
  // Takes a function that starts the report and passes it the callback, so that one helper serves
  // scores, progress and increments alike.
  bool Reported(const std::function<void(engine::PlayGamesClient::ReportCallback)>& report) {
    std::optional<bool> answer;
    report([&](bool success) { answer = success; });
    EXPECT_TRUE(Until([&] { return answer.has_value(); }));
    return answer.value_or(false);
  }
  // Every test uses the same slot name, so two clients of one account meet in the same saved game.
  // A missing answer turns into NetworkError, which no test expects.
  std::pair<engine::SavedGameStatus, engine::SavedGame> Open(LocalPlayGamesClient& client) {
    std::optional<std::pair<engine::SavedGameStatus, engine::SavedGame>> answer;
    client.Open("GameName", [&](engine::SavedGameStatus status, const engine::SavedGame& game) { answer.emplace(status, game); });
    EXPECT_TRUE(Until([&] { return answer.has_value(); }));
    return answer.value_or(std::pair{engine::SavedGameStatus::NetworkError, engine::SavedGame{}});
  }
  std::string Read(LocalPlayGamesClient& client, const engine::SavedGame& game) {
    std::optional<std::string> answer;
    client.Read(game, [&](engine::SavedGameStatus status, const std::vector<std::uint8_t>& bytes) {
      EXPECT_EQ(status, engine::SavedGameStatus::Success);
      answer = Text(bytes);
    });
    EXPECT_TRUE(Until([&] { return answer.has_value(); }));
    return answer.value_or("");
  }
  // The game handed back describes the copy the service holds afterwards, also when this commit
  // did not replace it. The caller must therefore look at the status to learn whose data was kept.
  std::pair<engine::SavedGameStatus, engine::SavedGame> Commit(LocalPlayGamesClient& client, const engine::SavedGame& game,
                                               const std::string& data) {
    std::optional<std::pair<engine::SavedGameStatus, engine::SavedGame>> answer;
    client.Commit(game, {}, Bytes(data),
                  [&](engine::SavedGameStatus status, const engine::SavedGame& kept) { answer.emplace(status, kept); });
    EXPECT_TRUE(Until([&] { return answer.has_value(); }));
    return answer.value_or(std::pair{engine::SavedGameStatus::NetworkError, engine::SavedGame{}});
  }

  /// The texts of the play-games page on the screen, title first.
  std::vector<std::string> PageTexts() {
    std::vector<std::string> texts;
    for (const char* name : {"PlayGamesTitle", "PlayGamesLine0", "PlayGamesLine1", "PlayGamesLine2", "PlayGamesLine3"}) {
      // Missing lines are skipped, so the result is as long as the page and a comparison also
      // catches a line too many, up to the four looked for here.
      if (engine::GameObject* object = engine::GameObject::Find(name)) {
        texts.push_back(object->GetComponent<engine::Text>()->text());
      }
    }
    return texts;
  }

  /// A session token got straight from the stand-in.
  std::string RawToken(const std::string& id, const std::string& key) {
    // Goes around the client, because the client does not hand out its token and the raw requests
    // need one. An id not seen before is registered by this call with the given key.
    auto http = standIn_->client();
    const auto answer = http.Post("/playgames/v1/signin",
                                  nlohmann::json{{"playerId", id}, {"key", key}, {"displayName", id}}.dump(),
                                  "application/json");
    EXPECT_TRUE(answer && answer->status == 200);
    return answer ? nlohmann::json::parse(answer->body).value("token", "") : "";
  }

  testing_support::TempDir dir_;
  std::unique_ptr<engine::SettingsStore> store_;
  testing_support::SteppedEngine steps_;
  std::unique_ptr<LoopbackStandIn> standIn_;
};

const std::string kAliceKey = "alice-key-0123456789";
const std::string kBobKey = "bob-key-0123456789ab";

// -----------------------------------------------------------------------------------------
// Sign-in and sessions
// -----------------------------------------------------------------------------------------

TEST_F(PlayGamesStandInTest, SignInSucceedsWithTheRegisteredKeyOnlyAndKeepsNoKeyInTheClear) {
  // The first sign-in of an id registers its key, and later ones must bring the same key. The
  // impostor therefore fails only because alice came first.
  auto first = Device("alice", kAliceKey);
  const SignInAnswer registered = SignIn(*first);
  EXPECT_TRUE(registered.success);
  EXPECT_EQ(registered.message, "Signed in as Player alice");
  EXPECT_TRUE(first->IsAuthenticated());

  auto again = Device("alice", kAliceKey);
  EXPECT_TRUE(SignIn(*again).success);

  auto impostor = Device("alice", "someone-else-key-000");
  const SignInAnswer refused = SignIn(*impostor);
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.message, "Sign-in failed: wrong key for this player");
  EXPECT_FALSE(impostor->IsAuthenticated());
  // Without a session there is no access to saved games at all, not merely calls that fail.
  EXPECT_EQ(impostor->SavedGames(), nullptr);

  std::ifstream players(dir_.path() / "standin" / "players.json");
  std::stringstream stored;
  stored << players.rdbuf();
  // Finding the id first proves that the file was really read. Without it, a missing or empty file
  // would also pass the check for the key below.
  EXPECT_NE(stored.str().find("alice"), std::string::npos);
  EXPECT_EQ(stored.str().find(kAliceKey), std::string::npos);
}

TEST_F(PlayGamesStandInTest, WithoutTheServiceSignInFailsAndReportsAreNotSent) {
  auto client = Device("alice", kAliceKey);
  // The client keeps the address of a server that is now gone, so its requests meet a closed port.
  standIn_.reset();
  const SignInAnswer answer = SignIn(*client);
  EXPECT_FALSE(answer.success);
  // Only the start of the message is fixed, as the rest depends on how the connection failed.
  EXPECT_TRUE(answer.message.starts_with("Sign-in failed: ")) << answer.message;
  EXPECT_FALSE(Reported([&](auto done) { client->ReportScore(kBoard, 10, done); }));
}

TEST_F(PlayGamesStandInTest, ReportsBeforeAnySignInSignTheAccountInAndArrive) {
  // A level end reports although the player opened no play-games page in this run.
  auto client = Device("alice", kAliceKey);
  std::vector<bool> answers;
  client->ReportScore(kBoard, 70, [&](bool success) { answers.push_back(success); });
  client->ReportProgress(kFirstRider, 100.0, [&](bool success) { answers.push_back(success); });
  // Both reports are started before either is answered, so the second one comes while the account
  // is not signed in yet. Neither may be lost or refused because of that.
  ASSERT_TRUE(Until([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_TRUE(client->IsAuthenticated());

  client->ShowLeaderboardUI();
  ASSERT_TRUE(Until([&] { return client->overlay().root() != nullptr; }));
  EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Leaderboards", "1. Player alice   70", "You: rank 1, best 70"}));
}

TEST_F(PlayGamesStandInTest, EveryRouteButSignInRefusesAMissingOrUnknownToken) {
  // This token is valid, so the header with the wrong scheme below is refused for its scheme
  // alone.
  const std::string token = RawToken("alice", kAliceKey);
  struct Route {
    const char* method;
    std::string path;
  };
  const Route routes[] = {
      {"POST", "/playgames/v1/signout"},
      {"POST", std::string("/playgames/v1/leaderboards/") + kBoard + "/scores"},
      {"GET", "/playgames/v1/leaderboards"},
      {"POST", std::string("/playgames/v1/achievements/") + kFirstRider + "/progress"},
      {"POST", std::string("/playgames/v1/achievements/") + kFirstRider + "/increment"},
      {"GET", "/playgames/v1/achievements"},
      {"GET", "/playgames/v1/savedgames/GameName"},
      {"GET", "/playgames/v1/savedgames/GameName/data"},
      {"POST", "/playgames/v1/savedgames/GameName?baseRevision=0&savedAt=1"},
  };
  auto http = standIn_->client();
  for (const Route& route : routes) {
    for (const std::string& header : std::vector<std::string>{"", "Bearer not-a-token", "Token " + token}) {
      SCOPED_TRACE(std::string(route.method) + " " + route.path + " [" + header + "]");
      httplib::Headers headers;
      if (!header.empty()) headers.emplace("Authorization", header);
      // The body holds a number for each reporting route, so a refusal cannot come from a missing
      // member, and the expected 401 is clearly about the token.
      const auto answer = std::string(route.method) == "GET"
                              ? http.Get(route.path, headers)
                              : http.Post(route.path, headers, R"({"score":1,"progress":1,"steps":1})",
                                          "application/json");
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->status, 401);
    }
  }
  // The same token after signing out.
  const httplib::Headers bearer{{"Authorization", "Bearer " + token}};
  ASSERT_EQ(http.Post("/playgames/v1/signout", bearer, "{}", "application/json")->status, 200);
  // Signing out ends the session on the server: a token that was accepted a moment ago is now
  // refused like an unknown one.
  EXPECT_EQ(http.Get("/playgames/v1/achievements", bearer)->status, 401);
}

// Bodies are outside input: a member missing or of another type is refused with 400, never
// answered with a server error or read out of the object.
TEST_F(PlayGamesStandInTest, BodiesWithMembersMissingOrOfAnotherTypeAreRefused) {
  // The token is valid, so the answer is 400 because of the body and not 401 because of the
  // session.
  const httplib::Headers bearer{{"Authorization", "Bearer " + RawToken("alice", kAliceKey)}};
  const std::string scores = std::string("/playgames/v1/leaderboards/") + kBoard + "/scores";
  const std::string progress = std::string("/playgames/v1/achievements/") + kFirstRider + "/progress";
  const std::string increment = std::string("/playgames/v1/achievements/") + kFirstRider + "/increment";
  // Each report route is tried without its member and then with a wrong type: text, an array, and
  // 1.5 where whole steps are needed. The sign-in cases have one wrong member each and are
  // otherwise complete.
  const std::pair<std::string, std::string> cases[] = {
      {scores, "{}"},
      {scores, R"({"score":"80"})"},
      {progress, "{}"},
      {progress, R"({"progress":[50]})"},
      {increment, "{}"},
      {increment, R"({"steps":1.5})"},
      {"/playgames/v1/signin", R"({"playerId":7,"key":"bob-key-0123456789ab","displayName":"Bob"})"},
      {"/playgames/v1/signin", R"({"playerId":"bob","key":{},"displayName":"Bob"})"},
  };
  auto http = standIn_->client();
  for (const auto& [path, body] : cases) {
    SCOPED_TRACE(path + " " + body);
    const auto answer = http.Post(path, bearer, body, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
  }
}

TEST_F(PlayGamesStandInTest, ARestartedServiceRefusesTheOldSessionAndTheClientDropsIt) {
  auto client = Device("alice", kAliceKey);
  ASSERT_TRUE(SignIn(*client).success);
  StartStandIn();
  // The registered key survives the restart but the session does not. The report that meets the
  // refusal fails instead of being sent again, and the client drops its token, so a new sign-in is
  // needed before the next report.
  EXPECT_FALSE(Reported([&](auto done) { client->ReportScore(kBoard, 10, done); }));
  EXPECT_FALSE(client->IsAuthenticated());
  EXPECT_TRUE(SignIn(*client).success);
  EXPECT_TRUE(Reported([&](auto done) { client->ReportScore(kBoard, 10, done); }));
}

// -----------------------------------------------------------------------------------------
// Leaderboard and achievements
// -----------------------------------------------------------------------------------------

TEST_F(PlayGamesStandInTest, TheLeaderboardKeepsEachPlayersBestAndShowsItOnItsPage) {
  // Bob reports first but with the lower score, so the order on the page must come from the scores
  // and not from the time of arrival.
  auto bob = Device("bob", kBobKey);
  ASSERT_TRUE(SignIn(*bob).success);
  EXPECT_TRUE(Reported([&](auto done) { bob->ReportScore(kBoard, 60, done); }));
  auto alice = Device("alice", kAliceKey);
  ASSERT_TRUE(SignIn(*alice).success);
  for (const std::int64_t score : {50, 80, 30}) {
    // After 50, 80 and 30 the board still shows 80. The lower report at the end is answered with
    // success all the same, because it arrived, even though it changed nothing.
    EXPECT_TRUE(Reported([&](auto done) { alice->ReportScore(kBoard, score, done); }));
  }
  alice->ShowLeaderboardUI();
  ASSERT_TRUE(Until([&] { return alice->overlay().root() != nullptr; }));
  EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Leaderboards", "1. Player alice   80", "2. Player bob   60",
                                                   "You: rank 1, best 80"}));

  // The click needs the event system, which the fixture does not add. The frame after it gives the
  // close time to take effect.
  auto& ui = steps_.engine().AddSystem<engine::UiEventSystem>();
  ASSERT_TRUE(ui.Click("PlayGamesCloseButton"));
  steps_.Frames(1);
  EXPECT_EQ(alice->overlay().root(), nullptr);

  // The best survives a restart of the service.
  StartStandIn();
  auto bobAgain = Device("bob", kBobKey);
  ASSERT_TRUE(SignIn(*bobAgain).success);
  bobAgain->ShowLeaderboardUI();
  ASSERT_TRUE(Until([&] { return bobAgain->overlay().root() != nullptr; }));
  // The same two rows as before the restart, but the last line is about the player who asks, so it
  // now gives Bob's rank and best.
  EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Leaderboards", "1. Player alice   80", "2. Player bob   60",
                                                   "You: rank 2, best 60"}));
}

TEST_F(PlayGamesStandInTest, AnAchievementUnlocksOnceAndItsPageListsProgress) {
  const std::string token = RawToken("alice", kAliceKey);
  auto http = standIn_->client();
  const httplib::Headers bearer{{"Authorization", "Bearer " + token}};
  const std::string path = std::string("/playgames/v1/achievements/") + kFirstRider + "/progress";
  std::vector<bool> newly;
  // 40 leaves it locked, 100 unlocks it, the second 100 finds it unlocked already, and 20 does not
  // lock it again. Only the second report may be called newly unlocked, or the player would be
  // told twice.
  for (const double progress : {40.0, 100.0, 100.0, 20.0}) {
    const auto answer = http.Post(path, bearer, nlohmann::json{{"progress", progress}}.dump(), "application/json");
    ASSERT_TRUE(answer && answer->status == 200);
    const auto state = nlohmann::json::parse(answer->body);
    newly.push_back(state["newlyUnlocked"].get<bool>());
    // The list already holds this answer, so its size is above 2 from the third report on, where
    // the achievement stays unlocked whatever is reported.
    EXPECT_EQ(state["unlocked"].get<bool>(), progress == 100.0 || newly.size() > 2);
  }
  EXPECT_EQ(newly, (std::vector<bool>{false, true, false, false}));

  auto alice = Device("alice", kAliceKey);
  ASSERT_TRUE(SignIn(*alice).success);
  EXPECT_TRUE(Reported([&](auto done) { alice->ReportProgress(kRailConqueror, 40.0, done); }));
  // Steps count one percent each, across reports.
  for (const int steps : {60, 50}) {
    // 60 and 50 steps add up to 110, past the 100 that unlock. Neither report would get there
    // alone, so the sum must be kept between them.
    EXPECT_TRUE(Reported([&](auto done) { alice->IncrementAchievement(kFastestDriver, steps, done); }));
  }
  alice->ShowAchievementsUI();
  ASSERT_TRUE(Until([&] { return alice->overlay().root() != nullptr; }));
  // First Rider was unlocked through the raw requests above and shows here because the client
  // signs in to the same account.
  EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Achievements", "First Rider   unlocked", "Rail Conqueror   40%",
                                                   "Fastest Driver   unlocked"}));
}

// -----------------------------------------------------------------------------------------
// Saved games
// -----------------------------------------------------------------------------------------

TEST_F(PlayGamesStandInTest, ASavedGameComesBackAsCommittedAfterARestart) {
  auto alice = Device("alice", kAliceKey);
  ASSERT_TRUE(SignIn(*alice).success);
  const auto [opened, fresh] = Open(*alice);
  ASSERT_EQ(opened, engine::SavedGameStatus::Success);
  // Opening a slot that was never saved is a success with revision 0 and no data, not an error.
  // The first commit is made from that revision and gives revision 1.
  EXPECT_EQ(fresh.revision, 0);
  EXPECT_EQ(Read(*alice, fresh), "");
  const std::string payload = R"({"isPromoCodeApplied":true,"isRated":false})";
  const auto [committed, kept] = Commit(*alice, fresh, payload);
  EXPECT_EQ(committed, engine::SavedGameStatus::Success);
  EXPECT_EQ(kept.revision, 1);

  StartStandIn();
  auto otherDevice = Device("alice", kAliceKey);
  ASSERT_TRUE(SignIn(*otherDevice).success);
  const auto [status, game] = Open(*otherDevice);
  EXPECT_EQ(status, engine::SavedGameStatus::Success);
  EXPECT_EQ(game.revision, 1);
  // This is the clock of the device that saved, 1000 by default in Device. The service stores it
  // with the data and returns it unchanged.
  EXPECT_EQ(game.lastSavedMs, 1000);
  EXPECT_EQ(Read(*otherDevice, game), payload);
}

TEST_F(PlayGamesStandInTest, ACommitReplacesTheSavedGameOnlyFromItsCurrentRevision) {
  // The device clocks say nothing of the order: one of them runs a lifetime ahead.
  auto honest = Device("alice", kAliceKey, 1000);
  auto ahead = Device("alice", kAliceKey, 4102444800000);
  for (auto* device : {honest.get(), ahead.get()}) ASSERT_TRUE(SignIn(*device).success);
  // Both devices commit from this same revision 0, so only the first of the two commits can win.
  const engine::SavedGame base = Open(*honest).second;

  const auto [first, one] = Commit(*ahead, base, "ahead");
  EXPECT_EQ(first, engine::SavedGameStatus::Success);
  EXPECT_EQ(one.revision, 1);
  EXPECT_EQ(one.lastSavedMs, 4102444800000);
  // Made from the revision just replaced: the held copy stays.
  const auto [stale, held] = Commit(*honest, base, "stale");
  EXPECT_EQ(stale, engine::SavedGameStatus::KeptMoreRecent);
  // The loser gets the description of the winner's copy, still at revision 1. It can open that
  // copy and commit again from there, as the next step does.
  EXPECT_EQ(held.revision, 1);
  EXPECT_EQ(Read(*honest, Open(*honest).second), "ahead");
  // Made from the revision held, it replaces it, whatever either clock said.
  const auto [current, two] = Commit(*honest, Open(*honest).second, "honest");
  EXPECT_EQ(current, engine::SavedGameStatus::Success);
  EXPECT_EQ(two.revision, 2);
  // The saved time goes back from the far larger value to 1000, which shows that a commit is not
  // refused for an earlier clock.
  EXPECT_EQ(two.lastSavedMs, 1000);
  // A revision the service never gave out replaces nothing.
  engine::SavedGame madeUp = two;
  // 99 is higher than the held revision 2 and is still turned down, so the revision must match
  // exactly and not just be recent enough.
  madeUp.revision = 99;
  EXPECT_EQ(Commit(*ahead, madeUp, "made up").first, engine::SavedGameStatus::KeptMoreRecent);
  EXPECT_EQ(Open(*honest).second.revision, 2);
  EXPECT_EQ(Read(*honest, Open(*honest).second), "honest");
}

TEST_F(PlayGamesStandInTest, TheCloudSyncUploadsTheLocalRecordAndANewDeviceTakesIt) {
  auto client = Device("alice", kAliceKey);
  // The handler gets its client from this shared slot, so it must be filled before the handler
  // signs in.
  engine::PlayGamesClient::Use(client.get());
  GameData record;
  record.isRated = true;
  record.mUserDOBYearSaved = true;
  record.mUserDOBYear = 1994;

  struct Case {
    const char* device;
    bool localCopy;
  };
  // In the first round the device has the record and the service has nothing, so it must go up. In
  // the second an empty device of the same account must get it back. The order matters, as the
  // second round lives on what the first uploaded.
  for (const Case& c : {Case{"first device", true}, Case{"new device", false}}) {
    SCOPED_TRACE(c.device);
    // The new folder and the path reset come before the components are created, so that they work
    // with this device's files and not with those of the round before.
    engine::Device::SetPersistentDataPath((dir_.path() / c.device).string());
    GameConstants_Korvane::ResetLocalGameDataPath();
    std::filesystem::create_directories(dir_.path() / c.device);
    engine::GameObject* services = engine::GameObject::Create("PluginManager");
    auto* hub = services->AddComponent<PluginManager>();
    auto* data = services->AddComponent<GameDataHandler>();
    auto* handler = services->AddComponent<GooglePlayGamesHandler>();
    // One frame lets the new components start. The connection flag is set by hand only after that,
    // so starting up cannot overwrite it.
    steps_.Frames(1);
    hub->isInternetAvailable = true;
    if (c.localCopy) {
      data->GameData = record;
      data->CheckInItSave();
    } else {
      // Takes away a record that the first frame may have written, so the device truly has no copy
      // of its own. Removing a file that is not there is no error.
      std::filesystem::remove(GameConstants_Korvane::LocalGameDataPath());
    }
    handler->SignIn(SignInType::CLOUD_DATA);
    ASSERT_TRUE(Until([&] { return handler->isInitialized; }));
    // Holds in both rounds: the local record is not damaged by the upload, and the new device ends
    // up with the same text.
    EXPECT_EQ(data->getLocalGameData(GameConstants_Korvane::LocalGameDataPath()), ToJson(record));
    // The upload is not waited for by the sync; its answer is.
    ASSERT_TRUE(Until([&] { return engine::Web::Current()->pending() == 0; }));
    // Reads through the client instead of the handler, so it checks what the service holds and not
    // what the device believes it sent.
    EXPECT_EQ(Read(*client, Open(*client).second), ToJson(record));
    engine::Destroy(services);
    // The frame lets the destruction finish before the next round creates another object with the
    // same name.
    steps_.Frames(1);
  }
}

TEST(StandInKeyHash, MatchesKnownDigestsAcrossBlockBoundaries) {
  struct Case {
    std::string input;
    const char* digest;
  };
  // SHA-256 works on blocks of 64 bytes and appends a marker byte and an 8-byte length. The text
  // of 56 bytes no longer leaves room for both and needs a second block, and 64 bytes fill one
  // block so that the padding gets its own.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  for (const Case& c : cases) EXPECT_EQ(tambrel_server::Sha256Hex(c.input), c.digest) << c.input.size();
}

}  // namespace
