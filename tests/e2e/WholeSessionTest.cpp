#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"
#include "state/StaticClass.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::json;

/// Plays a script of this folder headless, as tambrel-sim does with seed 1, and returns every
/// dump it printed; the failing line, if any, in error.
std::vector<Json> PlayScript(const std::string& file, const std::string& dataDir, std::string& error) {
  std::ifstream in(std::string(TAMBREL_E2E_DIR) + "/" + file);
  std::vector<driver::ScriptCommand> commands;
  if (!in || !driver::ParseScript(in, commands, &error)) return {};
  driver::AppHost host({.dataDir = dataDir, .seed = 1});
  std::ostringstream out;
  driver::Driver d(host, out);
  d.Load(std::move(commands));
  while (!d.done() && !d.failed() && !host.engine().quitRequested()) {
    d.BeforeFrame(1.0f / 60.0f);
    if (d.failed()) break;
    host.engine().Step(1.0f / 60.0f);
  }
  error = d.error();
  std::vector<Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
  return dumps;
}

TEST(WholeSession, AgePageTutorialAndTenLevelsLeaveTheExpectedProgress) {
  StaticClass::ResetProcessFields();
  testing_support::TempDir data;
  std::string error;
  const std::vector<Json> dumps = PlayScript("whole_session.txt", data.path().string(), error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(dumps.size(), 1u);
  const Json& settings = dumps[0]["settings"];
  const Json& fields = dumps[0]["static"];
  StaticClass::ResetProcessFields();
  EXPECT_EQ(settings["DOB_popup"], 1);
  EXPECT_EQ(settings["HelpCompleted"], "true");
  // Ten completions: the stored level raised once each, two level-ups (5 and 10), one key
  // spent of the three stored.
  EXPECT_EQ(settings["Levels"], 11);
  EXPECT_EQ(settings["PlayedCount"], 10);
  EXPECT_EQ(settings["ExperienceLevel"], 3);
  EXPECT_EQ(settings["KeysCollected"], 2);
  EXPECT_GT(settings["TotalGold"].get<int>(), StaticClass::kDefaultGold);
  EXPECT_EQ(fields["LevelFailCount"], 10);
  EXPECT_EQ(fields["currentLevelCompleted"], 10);
  EXPECT_EQ(fields["currentLevelPlayedCount"], 0);
  EXPECT_EQ(fields["usedRevive"], false);
}

}  // namespace
