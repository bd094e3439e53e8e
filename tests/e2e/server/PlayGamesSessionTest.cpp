// The play-games service of a running tambrel-server as the game uses it: the leaderboard and
// the achievements a level end reports, and the cloud copy of the game data across devices.

#include <algorithm>
#include <string>
#include <vector>

#include "ServerSession.h"
#include "social/playgames/GPGSIds.h"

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
  EXPECT_TRUE(HasLineWith(page, std::string(GPGSIds::achievement_first_rider) + "   unlocked")) << run.dumps[1];
}

}  // namespace
}  // namespace server_session
