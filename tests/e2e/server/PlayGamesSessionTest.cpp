// The play-games service of a running tambrel-server as the game uses it: the leaderboard and
// the achievements a level end reports, and the cloud copy of the game data across devices.

#include <algorithm>
#include <string>
#include <vector>

#include <httplib.h>

#include "ServerSession.h"
#include "social/playgames/GPGSIds.h"
#include "state/GameData.h"

namespace server_session {
namespace {

constexpr int kNoStartupAdvert = 1;

/// The texts of a `dump texts` line that belong to the play-games page.
std::vector<std::string> PageLines(const Json& texts) {
  std::vector<std::string> lines;
  for (const Json& text : texts) {
    const std::string name = text["name"];
    if (name.starts_with("PlayGamesLine")) lines.push_back(text["text"]);
  }
  return lines;
}

bool HasLineWith(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

/// The cloud copy as another device of the account sees it, straight on the service.
class CloudCopy {
 public:
  CloudCopy(int port, const std::string& player, const std::string& key) : http_("127.0.0.1", port) {
    const Json signIn{{"playerId", player}, {"key", key}, {"displayName", "Another device"}};
    const auto answer = http_.Post("/playgames/v1/signin", signIn.dump(), "application/json");
    if (answer && answer->status == 200) auth_ = {{"Authorization", "Bearer " + Json::parse(answer->body).value("token", "")}};
  }
  std::int64_t revision() {
    const auto answer = http_.Get("/playgames/v1/savedgames/GameName", auth_);
    return answer && answer->status == 200 ? Json::parse(answer->body).value("revision", std::int64_t{-1}) : -1;
  }
  /// The record the copy holds.
  GameData record() {
    const auto answer = http_.Get("/playgames/v1/savedgames/GameName/data", auth_);
    return answer ? GameDataFromJson(answer->body).value_or(GameData{}) : GameData{};
  }
  /// Commits text made from baseRevision: what the service kept, "incoming" or "stored".
  std::string Commit(std::int64_t baseRevision, const std::string& text) {
    const std::string path = "/playgames/v1/savedgames/GameName?baseRevision=" + std::to_string(baseRevision) + "&savedAt=1";
    const auto answer = http_.Post(path, auth_, text, "application/octet-stream");
    return answer && answer->status == 200 ? Json::parse(answer->body).value("kept", "") : "";
  }

 private:
  httplib::Client http_;
  httplib::Headers auth_;
};

constexpr const char* kPlayer = "5a7e0c10d0000001";
constexpr const char* kKey = "cloud-save-account-key-0123456789";

using PlayGames = ServerSession;

TEST_F(PlayGames, LevelEndsPushTheBestScoreAndUnlockAchievementsOnceAndTheMenuPagesShowThem) {
  SetStartupAdverts({kNoStartupAdvert});
  StartServer();

  const DeviceRun run = Play("leaderboard.script", "device");
  ASSERT_EQ(run.status, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_TRUE(run.errors().empty()) << run.last()["errors"];

  // Each level end pushed the stored best distance, which the service keeps per player.
  EXPECT_EQ(Requests("POST /playgames/v1/leaderboards/" + std::string(GPGSIds::leaderboard_best_score) + "/scores").size(), 2u)
      << serverLog();
  const Json boards = StandInFile("playgames/leaderboards.json");
  ASSERT_EQ(boards.size(), 1u) << boards;
  const Json& scores = boards.begin().value();
  ASSERT_EQ(scores.size(), 1u);
  const std::int64_t best = scores.begin().value();
  EXPECT_GT(best, 0);
  EXPECT_EQ(best, run.last()["settings"]["TopDistance"]);

  const std::vector<std::string> leaderboard = PageLines(run.dumps[0]);
  EXPECT_TRUE(HasLineWith(leaderboard, "1. ")) << run.dumps[0];
  EXPECT_TRUE(HasLineWith(leaderboard, std::to_string(best))) << run.dumps[0];

  // The first ride unlocked at the first level end, which alone reports it.
  EXPECT_EQ(Requests("POST /playgames/v1/achievements/" + std::string(GPGSIds::achievement_first_rider) + "/progress").size(),
            1u);
  const Json achievements = StandInFile("playgames/achievements.json");
  ASSERT_EQ(achievements.size(), 1u) << achievements;
  const Json& mine = achievements.begin().value();
  ASSERT_TRUE(mine.contains(GPGSIds::achievement_first_rider)) << mine;
  EXPECT_TRUE(mine[GPGSIds::achievement_first_rider]["unlocked"].get<bool>());
  const std::vector<std::string> page = PageLines(run.dumps[1]);
  EXPECT_TRUE(HasLineWith(page, "First Rider   unlocked")) << run.dumps[1];
}

TEST_F(PlayGames, TheCloudCopyBringsOneDevicesAnswersToAnotherAndCommitsFollowTheServicesRevisions) {
  SetStartupAdverts({kNoStartupAdvert});
  // The rate prompt after the first completed level of an app run.
  Json base = Json::parse(testing_support::ReadText(configFolder() / "BaseData.txt"));
  base["RatePopUp"]["isEnabled"] = true;
  base["RatePopUp"]["levelNumbers"] = {1};
  testing_support::WriteText(configFolder() / "BaseData.txt", base.dump(2));
  StartServer();

  // Device A answers the year of birth and the rate prompt, then starts again with its clock
  // years ahead and uploads them.
  const DeviceRun first = Play("cloud_first_start.script", "a");
  ASSERT_EQ(first.status, 0) << first.log;
  const DeviceRun ahead = Play("cloud_clock_ahead.script", "a");
  ASSERT_EQ(ahead.status, 0) << ahead.log;
  const Json& record = ahead.last()["gameData"];
  EXPECT_TRUE(record["mUserDOBYearSaved"].get<bool>());
  EXPECT_TRUE(record["isRated"].get<bool>());
  CloudCopy cloud(port(), kPlayer, kKey);
  EXPECT_EQ(Json::parse(ToJson(cloud.record())), record);
  const std::int64_t afterA = cloud.revision();

  // Device B, new, gets them at its first start, before its menu.
  const DeviceRun arrive = Play("cloud_new_device.script", "b");
  ASSERT_EQ(arrive.status, 0) << arrive.log;
  ASSERT_FALSE(arrive.dumps.empty());
  EXPECT_EQ(arrive.dumps[0], record);
  EXPECT_EQ(cloud.revision(), afterA) << "taking the cloud's copy commits nothing";

  // B's own answer goes up at its next start: its clock is years behind A's save, and its
  // commit is kept all the same, since it was made from the revision the service holds.
  const DeviceRun again = Play("cloud_start_again.script", "b");
  ASSERT_EQ(again.status, 0) << again.log;
  const int bYear = again.last()["gameData"]["mUserDOBYear"];
  EXPECT_EQ(bYear, record["mUserDOBYear"].get<int>() + 2);
  EXPECT_EQ(cloud.revision(), afterA + 1);
  EXPECT_EQ(cloud.record().mUserDOBYear, bYear);

  // A commit made from a revision another device has moved past is refused, and the copy stays.
  EXPECT_EQ(cloud.Commit(afterA, ToJson(GameData{})), "stored");
  EXPECT_EQ(cloud.revision(), afterA + 1);
  EXPECT_EQ(cloud.record().mUserDOBYear, bYear);
  for (const DeviceRun* run : {&first, &ahead, &arrive, &again}) EXPECT_TRUE(run->errors().empty()) << run->log;
}

}  // namespace
}  // namespace server_session
