/*
 * Checks sign-in, reports and cloud sync of the play games handler against a recording client.
 * MakeHandler builds the hub, the game-data owner and the handler on one object; a test then
 * presses a hub button or calls SignIn, and DeliverAnswers releases the client's replies, so state
 * between request and reply can be tested too. Results are read from the client's call list, the
 * captured log, the local file and syncsFinished. Tests that loop over cases destroy the hub's
 * object after each one and build a new one for the next.
 */
#include "social/playgames/GooglePlayGamesHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "menu/mainmenu/MenuPageAnimation.h"
#include "services/native/NativeBridgeFixture.h"
#include "social/playgames/GPGSIds.h"
#include "social/playgames/RecordingPlayGamesClient.h"
#include "state/GameData.h"
#include "state/GameDataHandler.h"

namespace {

// Converts byte by byte with no change of encoding, so the cloud copy can be compared with the
// JSON text directly.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class PlayGamesHandlerTest : public native_test::NativeBridgeTest {
 protected:
  PlayGamesHandlerTest() { engine::PlayGamesClient::Use(&client); }
  // The client is a member of this fixture and ends right after this body, so it is withdrawn
  // before that.
  ~PlayGamesHandlerTest() override { engine::PlayGamesClient::Use(nullptr); }

  /// The start scene's share: hub and bridge, the game-data owner after its first load, and
  /// the handler.
  GooglePlayGamesHandler& MakeHandler(bool online = true) {
    StartBridge(online);
    data = hub->gameObject().AddComponent<GameDataHandler>();
    handler = hub->gameObject().AddComponent<GooglePlayGamesHandler>();
    // Connected before the first frame, so a sync that ended during start-up would be counted as
    // well.
    handler->cloudSyncFinished().Connect([this] { ++syncsFinished; });
    // In this frame the data owner does its first load, which writes a zero record when there is
    // no file. A test that needs the file to be absent must therefore remove it after MakeHandler.
    steps().Frames(1);
    // The hub's own connectivity check has run by now; the test decides the answer.
    hub->isInternetAvailable = online;
    return *handler;
  }

  std::vector<std::string> Toasts() const { return native->CallsOf("showMessage"); }
  bool Logged(const std::vector<std::string>& lines, const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  /// The local game-data file's record in its JSON form; empty without a file. (An absent and
  /// an empty game list read back alike, so records are compared in this form.)
  std::string LocalFile() { return data->getLocalGameData(GameConstants_Korvane::LocalGameDataPath()); }
  // Sets the record in memory as well as on disk, so that the two agree when the sync begins.
  void WriteLocalFile(const GameData& record) {
    data->GameData = record;
    ASSERT_TRUE(data->SetLocalData(GameConstants_Korvane::LocalGameDataPath(), record));
  }
  void RemoveLocalFile() { std::filesystem::remove(GameConstants_Korvane::LocalGameDataPath()); }

  RecordingPlayGamesClient client;
  GameDataHandler* data = nullptr;
  GooglePlayGamesHandler* handler = nullptr;
  int syncsFinished = 0;
};

// -----------------------------------------------------------------------------------------
// Sign-in
// -----------------------------------------------------------------------------------------

TEST_F(PlayGamesHandlerTest, OfflineSignInNeverAuthenticatesAndToastsOnlyWhenThePlayerAsked) {
  struct Case {
    SignInType type;
    bool toast;
  };
  // NONE is the quiet sign-in, so it is the one type without a toast. CLOUD_DATA shows the toast
  // and also ends the sync at once.
  for (const Case& c : {Case{SignInType::LEADERBOARD, true}, Case{SignInType::ACHEIVMENTS, true},
                        Case{SignInType::NONE, false}, Case{SignInType::CLOUD_DATA, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    MakeHandler(false).SignIn(c.type);
    client.DeliverAnswers();
    EXPECT_TRUE(client.calls().empty());
    EXPECT_EQ(Toasts(), c.toast ? std::vector<std::string>{"showMessage(Internet Not Available)"}
                                : std::vector<std::string>{});
    // Start-up waits on the cloud sync, which is over without a connection.
    EXPECT_EQ(handler->isInitialized, c.type == SignInType::CLOUD_DATA);
    EXPECT_EQ(syncsFinished, c.type == SignInType::CLOUD_DATA ? 1 : 0);
    // The handler and the data owner go with the hub's object, but syncsFinished belongs to the
    // fixture and has to be zeroed by hand for the next case.
    engine::Destroy(&hub->gameObject());
    steps().Frames(1);
    syncsFinished = 0;
  }
}

TEST_F(PlayGamesHandlerTest, EveryPagePressSignsInAgainAndOpensThePageAfterEachSuccess) {
  struct Case {
    void (PluginManager::*press)();
    const char* page;
  };
  for (const Case& c : {Case{&PluginManager::ShowLeaderboard, "ShowLeaderboardUI"},
                        Case{&PluginManager::ShowAcheivments, "ShowAchievementsUI"}}) {
    SCOPED_TRACE(c.page);
    client.Clear();
    MakeHandler();
    // The second press happens while already signed in, and still has to authenticate again before
    // the page opens.
    for (int press = 1; press <= 2; ++press) {
      (hub->*c.press)();
      client.DeliverAnswers();
      EXPECT_EQ(client.Count("Authenticate"), press);
      EXPECT_EQ(client.Count(c.page), press);
    }
    // The client is set up again by each press, not once per handler, hence two of each after two
    // presses.
    EXPECT_EQ(client.Count("Initialize(savedGames)"), 2);
    EXPECT_EQ(client.Count("SetDebugLog(true)"), 2);
    EXPECT_TRUE(handler->isSignIn);
    EXPECT_TRUE(Logged(errors, "Authentication::::True signed in"));
    EXPECT_TRUE(Logged(log, "Play games sign-in: signed in"));
    engine::Destroy(&hub->gameObject());
    steps().Frames(1);
  }
}

// The follow-up is a single value that a later sign-in overwrites. Both presses come before any
// answer, so both answers find the achievements page: 0 leaderboards and 2 achievements.
TEST_F(PlayGamesHandlerTest, TheFollowUpIsTheOneOfTheLatestSignIn) {
  MakeHandler();
  hub->ShowLeaderboard();
  hub->ShowAcheivments();
  client.DeliverAnswers();
  EXPECT_EQ(client.Count("ShowLeaderboardUI"), 0);
  EXPECT_EQ(client.Count("ShowAchievementsUI"), 2);
}

TEST_F(PlayGamesHandlerTest, AFailedSignInOpensNothingAndIsOnlyLogged) {
  // A refusal goes to the log only. Unlike the offline case there is no toast, and the page asked
  // for stays closed.
  client.authenticates = false;
  client.authenticateMessage = "account refused";
  MakeHandler();
  hub->ShowLeaderboard();
  client.DeliverAnswers();
  EXPECT_FALSE(handler->isSignIn);
  EXPECT_EQ(client.Count("ShowLeaderboardUI"), 0);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(Logged(errors, "Authentication::::False account refused"));
  EXPECT_TRUE(Logged(log, "Play games sign-in: failed"));
}

TEST_F(PlayGamesHandlerTest, TheSignInToggleSignsInQuietlyThenSignsOut) {
  MakeHandler();
  hub->GoogleSignIn();
  client.DeliverAnswers();
  EXPECT_TRUE(handler->isSignIn);
  // Authenticate being the last call shows that no page was opened after the success.
  EXPECT_EQ(client.calls().back(), "Authenticate");
  // Signing out takes effect within the call, so no answers are delivered before the checks.
  hub->GoogleSignIn();
  EXPECT_FALSE(handler->isSignIn);
  EXPECT_EQ(client.calls().back(), "SignOut");
  EXPECT_TRUE(Logged(log, "Play games sign-in: signed out"));
}

TEST_F(PlayGamesHandlerTest, TheMenuButtonsOpenTheirPagesThroughASignIn) {
  MakeHandler();
  auto* menu = engine::GameObject::Create("Menu")->AddComponent<MenuPageAnimation>();
  menu->Menu_Leaderboards_Click();
  menu->Menu_Achievements_Click();
  client.DeliverAnswers();
  // Both presses sign in; the second sign-in's follow-up is the one both answers act on.
  EXPECT_EQ(client.Count("Authenticate"), 2);
  EXPECT_EQ(client.Count("ShowAchievementsUI"), 2);
}

// -----------------------------------------------------------------------------------------
// Reports
// -----------------------------------------------------------------------------------------

TEST_F(PlayGamesHandlerTest, LevelEndReportsReachTheClientOnlyOnlineAndAreNotKept) {
  // The offline round must come first. The online round then compares the whole call list, so a
  // report held back from the offline round and sent later would show up as an extra call.
  for (bool online : {false, true}) {
    SCOPED_TRACE(online);
    client.Clear();
    MakeHandler(online);
    hub->PushScoreToLeaderboard(GPGSIds::leaderboard_best_score, 321);
    hub->UnlockAchievment(GPGSIds::achievement_first_rider);
    if (online) {
      EXPECT_EQ(client.calls(), (std::vector<std::string>{
                                    std::string("ReportScore(") + GPGSIds::leaderboard_best_score + ",321)",
                                    std::string("ReportProgress(") + GPGSIds::achievement_first_rider + ",100)"}));
    } else {
      EXPECT_TRUE(client.calls().empty());
    }
    engine::Destroy(&hub->gameObject());
    steps().Frames(1);
  }
}

// -----------------------------------------------------------------------------------------
// Cloud sync
// -----------------------------------------------------------------------------------------

TEST_F(PlayGamesHandlerTest, CloudSyncSettlesTheGameDataByWhichCopiesExist) {
  // The two records differ in the fields they set, so the JSON found after the sync tells which
  // copy won.
  GameData localRecord;
  localRecord.isRated = true;
  localRecord.mUserDOBYear = 1990;
  GameData cloudRecord;
  cloudRecord.isPromoCodeApplied = true;
  cloudRecord.miniMoregamesVersion = 4;
  const std::string localJson = ToJson(localRecord);
  const std::string cloudJson = ToJson(cloudRecord);
  struct Case {
    const char* name;
    // Whether the cloud holds a copy; without one the client serves an empty byte list.
    bool cloud;
    /// The local file's record; none: no file.
    std::optional<GameData> local;
    // The record expected after the sync, in the local file and in memory, and in the commit too
    // if there is an upload.
    GameData kept;
    bool uploaded;
    std::vector<std::string> lines;
  };
  // A local record with content wins over the cloud's and is uploaded. A local record that is all
  // defaults counts as no local data: in the fifth case the cloud's record replaces it and nothing
  // is uploaded, while in the last case both sides count as new and the zero record goes up.
  const Case cases[] = {
      {"neither", false, std::nullopt, GameData{}, true, {"Local Data::::New Data", "Cloud Data::::New Data"}},
      {"local only", false, localRecord, localRecord, true, {"Local Data::::" + localJson}},
      {"cloud only", true, std::nullopt, cloudRecord, false, {"Cloud Data::::" + cloudJson}},
      {"both", true, localRecord, localRecord, true, {"Local Data::::" + localJson, "Cloud Data::::" + cloudJson}},
      // A new device has made its zero record at its first start, before the sync: the cloud's
      // copy comes to it rather than being overwritten by nothing.
      {"cloud and a new device's record", true, GameData{}, cloudRecord, false, {"Cloud Data::::" + cloudJson}},
      {"a new device's record only", false, GameData{}, GameData{}, true,
       {"Local Data::::New Data", "Cloud Data::::New Data"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client.Clear();
    client.cloudData = c.cloud ? Bytes(cloudJson) : std::vector<std::uint8_t>{};
    MakeHandler();
    if (c.local) {
      WriteLocalFile(*c.local);
    } else {
      // MakeHandler's first frame has already written a zero record, which would turn this case
      // into the new-device one.
      RemoveLocalFile();
    }
    // Drops the lines logged during start-up, so that only those of the sync are compared below.
    errors.clear();
    handler->SignIn(SignInType::CLOUD_DATA);
    client.DeliverAnswers();

    // One call follows Open when the cloud's copy is taken and two when a record is uploaded, so
    // Open stands second or third from the end.
    EXPECT_EQ(client.calls()[client.calls().size() - (c.uploaded ? 3 : 2)], "Open(GameName)");
    EXPECT_EQ(LocalFile(), ToJson(c.kept));
    // The record in memory has to follow the file; otherwise the next save would write the old one
    // back.
    ASSERT_TRUE(data->GameData);
    EXPECT_EQ(ToJson(*data->GameData), ToJson(c.kept));
    ASSERT_EQ(client.commits().size(), c.uploaded ? 1u : 0u);
    if (c.uploaded) {
      EXPECT_EQ(Text(client.commits()[0].data), ToJson(c.kept));
    }
    // Picks out the two kinds of data line in the order they were logged; other error lines, such
    // as the authentication one, are left aside.
    std::vector<std::string> dataLines;
    for (const std::string& line : errors) {
      if (line.starts_with("Local Data::::") || line.starts_with("Cloud Data::::")) dataLines.push_back(line);
    }
    EXPECT_EQ(dataLines, c.lines);
    EXPECT_TRUE(Logged(log, "Login Success"));
    EXPECT_TRUE(handler->isInitialized);
    EXPECT_EQ(syncsFinished, 1);
    engine::Destroy(&hub->gameObject());
    steps().Frames(1);
    syncsFinished = 0;
  }
}

// A failure at any of the three steps must still finish the sync, because start-up waits for it.
// It must not pass for an empty cloud either: that would upload the local record over a copy that
// was merely unreachable, so no commit may appear.
TEST_F(PlayGamesHandlerTest, ACloudSyncThatCannotReadTheCopyStillEndsAndKeepsTheLocalFile) {
  GameData localRecord;
  localRecord.isRated = true;
  struct Case {
    const char* name;
    bool authenticates;
    engine::SavedGameStatus open;
    engine::SavedGameStatus read;
  };
  for (const Case& c : {Case{"sign-in refused", false, engine::SavedGameStatus::Success, engine::SavedGameStatus::Success},
                        Case{"open failed", true, engine::SavedGameStatus::NetworkError, engine::SavedGameStatus::Success},
                        Case{"read failed", true, engine::SavedGameStatus::Success, engine::SavedGameStatus::ServiceError}}) {
    SCOPED_TRACE(c.name);
    client.Clear();
    client.authenticates = c.authenticates;
    client.openStatus = c.open;
    client.readStatus = c.read;
    client.cloudData = Bytes(ToJson(GameData{}));
    MakeHandler();
    WriteLocalFile(localRecord);
    handler->SignIn(SignInType::CLOUD_DATA);
    client.DeliverAnswers();
    EXPECT_TRUE(handler->isInitialized);
    EXPECT_EQ(syncsFinished, 1);
    EXPECT_TRUE(client.commits().empty());
    EXPECT_EQ(LocalFile(), ToJson(localRecord));
    engine::Destroy(&hub->gameObject());
    steps().Frames(1);
    syncsFinished = 0;
  }
}

TEST_F(PlayGamesHandlerTest, AnUnreadableCloudCopyCountsAsNoneAndIsReplaced) {
  // The text lacks its closing brace and gives a string for a flag. With the local file gone too,
  // this ends like the case where neither copy exists: a zero record is written locally and
  // committed over the bad copy.
  client.cloudData = Bytes("{\"isRated\": \"yes\"");
  MakeHandler();
  RemoveLocalFile();
  handler->SignIn(SignInType::CLOUD_DATA);
  client.DeliverAnswers();
  EXPECT_EQ(LocalFile(), ToJson(GameData{}));
  ASSERT_EQ(client.commits().size(), 1u);
  EXPECT_EQ(Text(client.commits()[0].data), ToJson(GameData{}));
}

TEST(PlayGamesCloudCopy, CharactersOutsideAsciiBecomeQuestionMarksBothWays) {
  // One question mark replaces a whole character, not each of its bytes: the two-byte and the
  // three-byte character both give one.
  EXPECT_EQ(Text(GooglePlayGamesHandler::ToAsciiBytes("Zo\xc3\xab \xe2\x82\xac!")), "Zo? ?!");
  // In this direction each byte above 0x7F is a character of its own, so 0xE9 and 0x80 give one
  // question mark each.
  EXPECT_EQ(GooglePlayGamesHandler::FromAsciiBytes({'A', 0xE9, 'B', 0x80}), "A?B?");
}

}  // namespace
