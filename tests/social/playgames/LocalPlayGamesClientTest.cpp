/*
 * Runs the local play games client against a loopback service whose replies are valid JSON with
 * wrong types, and checks that each bad field reads as empty or zero. The requests are answered
 * over several frames, so the test steps the engine until a callback has run or the page shows its
 * lines. It goes through sign-in, leaderboard, achievements and saved game with one client.
 */
#include "social/playgames/LocalPlayGamesClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "platform/web/Web.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

namespace {

// A service that answers every route with well-formed JSON of the wrong shape: numbers for
// texts, texts for numbers, a score far past any integer, lists holding non-objects.
class HostileService : public testing_support::LoopbackServer {
 public:
  HostileService() {
    Answer("/playgames/v1/signin", R"({"token":"t0k","displayName":5})");
    Answer("/playgames/v1/leaderboards",
           R"({"leaderboards":[{"scores":[{"rank":"first","displayName":["x"],"score":1e300}],"player":"me"}]})");
    Answer("/playgames/v1/achievements", R"({"achievements":[{"id":7,"unlocked":"yes","progress":1e300}]})");
    Answer("/playgames/v1/savedgames/GameName", R"({"name":{},"revision":"12","lastSavedMs":-1.5})");
    // The routes are registered before the server starts, so no request can arrive ahead of them.
    Start();
  }

 private:
  void Answer(const std::string& path, const std::string& body) {
    auto reply = [body](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, "application/json");
    };
    // Both methods give the same reply, so the service does not depend on which one the client
    // uses for a route.
    http().Get(path, reply);
    http().Post(path, reply);
  }
};

class LocalPlayGamesClientTest : public ::testing::Test {
 protected:
  LocalPlayGamesClientTest() {
    engine::Settings::Use(store_.get());
    engine::Debug::SetEcho(false);
    // Added before a client exists, so its web requests have a system to run on as frames are
    // stepped.
    steps_.engine().AddSystem<engine::Web>();
  }
  ~LocalPlayGamesClientTest() override {
    engine::Debug::SetEcho(true);
    engine::Settings::Use(nullptr);
  }

  // Looks for two lines although one is expected, so a surplus line would be noticed. The list is
  // empty while no page is shown.
  std::vector<std::string> PageLines() {
    std::vector<std::string> texts;
    for (const char* name : {"PlayGamesLine0", "PlayGamesLine1"}) {
      if (engine::GameObject* object = engine::GameObject::Find(name)) {
        texts.push_back(object->GetComponent<engine::Text>()->text());
      }
    }
    return texts;
  }

  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  testing_support::SteppedEngine steps_;
  HostileService service_;
};

TEST_F(LocalPlayGamesClientTest, AnswersOfTheWrongShapeReadAsEmptyFieldsAndNeverStopTheGame) {
  ASSERT_TRUE(service_.bound());
  LocalPlayGamesClient client({.serverUrl = service_.url(), .nowMs = [] { return std::int64_t{1000}; }});

  std::optional<std::string> signedIn;
  client.Authenticate([&](bool success, const std::string& message) { signedIn = success ? message : "failed"; });
  ASSERT_TRUE(steps_.FramesUntil([&] { return signedIn.has_value(); }));
  // The display name is a number in the reply and reads as empty, which leaves the bare prefix.
  EXPECT_EQ(*signedIn, "Signed in as ");

  client.ShowLeaderboardUI();
  ASSERT_TRUE(steps_.FramesUntil([&] { return !PageLines().empty(); }));
  // The rank is text and the score does not fit an integer, so both read as 0; the name between
  // them is empty, which leaves only the spacing.
  EXPECT_EQ(PageLines(), (std::vector<std::string>{"0.    0"}));

  client.ShowAchievementsUI();
  // Waits for the exact line, because the leaderboard's line may still be on the page and would
  // satisfy a check for any line.
  ASSERT_TRUE(steps_.FramesUntil([&] { return PageLines() == std::vector<std::string>{"   0%"}; }));

  std::optional<engine::SavedGame> opened;
  client.Open("GameName", [&](engine::SavedGameStatus, const engine::SavedGame& game) { opened = game; });
  ASSERT_TRUE(steps_.FramesUntil([&] { return opened.has_value(); }));
  // The reply's name is an object, so the requested name is kept; the revision sent as text and
  // the negative fractional time become 0.
  EXPECT_EQ(opened->name, "GameName");
  EXPECT_EQ(opened->revision, 0);
  EXPECT_EQ(opened->lastSavedMs, 0);
}

}  // namespace
