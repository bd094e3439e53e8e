/*
 * Plays text scripts against the headless game and checks what they dump as JSON and which error
 * stops them. ScriptRun hands back one JSON value for each dump that was reached, so the number of
 * dumps shows how far a script got, and error() holds the message with the line of the failing
 * command. Line numbers in the expected messages count from the top of the joined script, so
 * adding a line to a shared prefix shifts them. The fields of StaticClass belong to the process
 * and outlive a run, which is why they are reset before each DriverTest and between two plays of
 * the same scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"
#include "state/StaticClass.h"
#include "support/ScriptRun.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::json;

using testing_support::ScriptRun;

// The data folder is new for each test but shared by the runs within it, so a second run finds
// what the first one stored.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticClass::ResetProcessFields(); }
  testing_support::TempDir data;
};

TEST(Script, RejectsUnknownVerbsAndWrongWordCountsByLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"launch\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait\n", "line 1: 'wait' takes 1 word(s), got 0"},
      {"# comment\n\ntap 1 2 3\n", "line 3: 'tap' takes 2 word(s), got 3"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    std::vector<driver::ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(driver::ParseScript(in, commands, &error)) << c.text;
    EXPECT_EQ(error, c.message);
  }
}

TEST(Script, StoredTextsKeepTheirBlanks) {
  std::istringstream in("set player_name str Ada  Lovelace  # a comment\n");
  std::vector<driver::ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(driver::ParseScript(in, commands, &error));
  // The two blanks inside the name and the two before the comment sign all belong to the value.
  // Only the comment itself is cut.
  EXPECT_EQ(commands[0].args, (std::vector<std::string>{"player_name", "str", "Ada  Lovelace  "}));
}

TEST_F(DriverTest, SettingsAreWrittenDeletedAndDumped) {
  ScriptRun run(data.path().string());
  const auto dumps = run.Play(
      "set Levels int 7\n"
      "set HelpCompleted str true\n"
      "set TotalGold int 900\n"
      "delete TotalGold\n"
      "dump settings\n"
      "dump static\n");
  ASSERT_EQ(dumps.size(), 2u) << run.error();
  // Comparing the whole object also proves that the deleted TotalGold is gone. The types survive
  // as well: Levels is a number, while "true" stays text.
  EXPECT_EQ(dumps[0], (Json{{"HelpCompleted", "true"}, {"Levels", 7}}));
  // With its setting deleted, the gold reads 100 and not the 900 stored before.
  EXPECT_EQ(dumps[1]["totalGold"], 100);
}

// A replay's recorded commands reach the driver without the parser: the same verb table checks
// their words, so a hand-edited line with too few of them fails instead of reading past them.
TEST_F(DriverTest, CommandsRunWithoutTheParserAreCheckedByTheSameVerbTable) {
  ScriptRun run(data.path().string());
  std::ostringstream out;
  // Built directly on the run's host, so Run gets its commands without ParseScript having seen
  // them.
  driver::Driver d(run.host(), out);
  ASSERT_TRUE(d.Run({.verb = "set", .args = {"Levels", "int", "3"}})) << d.error();
  EXPECT_EQ(StaticClass::LevelsUnlocked(), 3);
  const struct {
    driver::ScriptCommand cmd;
    const char* error;
  } cases[] = {
      {{.verb = "set", .args = {"Levels"}}, "line 0: set: takes 3 word(s), got 1"},
      {{.verb = "fill", .args = {"admob"}}, "line 0: fill: takes 2 to 3 word(s), got 1"},
      {{.verb = "fly"}, "line 0: fly: unknown command"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(d.Run(c.cmd)) << c.cmd.verb;
    EXPECT_EQ(d.error(), c.error);
  }
  // Still the 3 stored above: the refused set changed nothing.
  EXPECT_EQ(StaticClass::LevelsUnlocked(), 3);
}

TEST_F(DriverTest, WaitsCountFramesAtSixtyHertz) {
  ScriptRun run(data.path().string());
  const auto dumps = run.Play("dump clock\nwait 0.5\ndump clock\nframes 3\ndump clock\n");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["frame"], 0);
  // 0.5 seconds at 60 frames a second are 30 frames, and the 3 counted ones make 33.
  EXPECT_EQ(dumps[1]["frame"], 30);
  EXPECT_EQ(dumps[2]["frame"], 33);
}

TEST_F(DriverTest, LaunchMakesTheGameDataFileAndPauseSavesIt) {
  ScriptRun run(data.path().string());
  // The dump comes before the pause, so it shows the state in memory. The files are looked for
  // once the whole script has run.
  const auto dumps = run.Play("launch\nframes 1\ndump\npause on\npause off\n");
  ASSERT_EQ(dumps.size(), 1u) << run.error();
  EXPECT_EQ(dumps[0]["scenes"]["buildIndex"], 0);
  EXPECT_EQ(dumps[0]["gameData"]["miniMoregamesVersion"], 0);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "GameData.dat"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "settings.db"));
}

// The run's buttons are hidden until the count-down has run; await holds the script till then.
TEST_F(DriverTest, AwaitHoldsTheScriptUntilTheButtonCanBePressed) {
  const std::string start = "set DOB_popup int 1\nset HelpCompleted str true\nscene GamePlayScene\n";
  ScriptRun run(data.path().string());
  const auto dumps = run.Play(start + "dump clock\nawait Pause_Click 10\ndump clock\npress Pause_Click\n");
  ASSERT_EQ(dumps.size(), 2u) << run.error();
  const int waited = dumps[1]["frame"].get<int>() - dumps[0]["frame"].get<int>();
  // More than one second and less than the ten that await allows, in frames of a sixtieth. The
  // bounds are loose so that the length of the count-down can change without breaking the test.
  EXPECT_GT(waited, 60);
  EXPECT_LT(waited, 600);

  // A second host in the same process would otherwise inherit the first run's fields.
  StaticClass::ResetProcessFields();
  ScriptRun tooSoon(data.path().string());
  EXPECT_TRUE(tooSoon.Play(start + "await Pause_Click 0.5\ndump\n").empty());
  EXPECT_EQ(tooSoon.error(), "line 4: await: 'Pause_Click' did not appear within 0.5 seconds");
}

// The pause page's buttons sit on the run page, scaled to nothing until a pause: a player can
// neither see nor press them, and so neither can a script.
TEST_F(DriverTest, APressReachesOnlyWhatThePlayerCanSeeAndTouch) {
  const std::string run = "set DOB_popup int 1\nset HelpCompleted str true\nscene GamePlayScene\nawait Pause_Click 10\n";
  ScriptRun running(data.path().string());
  auto dumps = running.Play(run + "dump buttons\ndump pages\npress Pause_Exit_Click\n");
  ASSERT_EQ(dumps.size(), 2u) << running.error();
  EXPECT_EQ(dumps[0], (Json{"Horn_Click", "Pause_Click"}));
  EXPECT_EQ(dumps[1], (Json{"GamePlayPage"}));
  // The button exists, so the message differs from the one for an unknown name: being scaled to
  // zero is what rules it out.
  EXPECT_EQ(running.error(), "line 7: press: 'Pause_Exit_Click' is scaled to zero");

  StaticClass::ResetProcessFields();
  ScriptRun paused(data.path().string());
  dumps = paused.Play(run + "press Pause_Click\nwait 1\ndump buttons\ndump pages\ndump texts\npress Horn_Click\n");
  ASSERT_EQ(dumps.size(), 3u) << paused.error();
  // Horn_Click has dropped out of the list because the page's background now covers it, while
  // Pause_Click can still be pressed.
  EXPECT_EQ(dumps[0], (Json{"Pause_Click", "Pause_Exit_Click", "Pause_Retry_Click", "Pause_SoundOnOff_Click"}));
  EXPECT_EQ(dumps[1], (Json{"PausePageBG", "GamePlayPage"}));
  // Top-most first, in screen pixels from the bottom left; the run's counters lie under the
  // pause page's shade.
  EXPECT_EQ(dumps[2].back(), (Json{{"name", "Title"}, {"text", "Paused"}, {"rect", {390, 490, 500, 80}}}));
  for (const Json& text : dumps[2]) EXPECT_NE(text["name"], "PassengerValue");
  EXPECT_EQ(paused.error(), "line 10: press: 'Horn_Click' is covered by 'PausePageBG'");
}

// The tap key taps the middle of the screen: no pointer needs to have moved.
TEST_F(DriverTest, TheTapKeySwitchesLanesAtTheFirstOffer) {
  ScriptRun run(data.path().string());
  const auto dumps = run.Play(
      "set DOB_popup int 1\nset HelpCompleted str true\nscene GamePlayScene\nwait 2\ndump run\n"
      "key space\nframes 1\ndump run\n");
  ASSERT_EQ(dumps.size(), 2u) << run.error();
  // A lane switch must be on offer by now, or the comparison of lanes below would say nothing
  // about the key.
  ASSERT_TRUE(dumps[0]["spawnCurvedPath"].get<bool>());
  EXPECT_EQ(dumps[0]["lane"], "left");
  EXPECT_EQ(dumps[1]["lane"], "right");
}

TEST_F(DriverTest, FailingCommandsStopTheScriptWithTheirLine) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"launch\npress Nowhere_Click\ndump\n", "line 2: press: no object named 'Nowhere_Click'"},
      {"set Levels int many\n", "line 1: set: 'many' is not a whole number"},
      {"scene Atlantis\n", "line 1: scene: no scene named 'Atlantis'"},
      {"online maybe\n", "line 1: online: expected on or off"},
  };
  for (const auto& c : cases) {
    ScriptRun run(data.path().string());
    // No dumps at all: in the first row the dump stands after the failing press and must not run.
    EXPECT_TRUE(run.Play(c.script).empty()) << c.script;
    EXPECT_EQ(run.error(), c.error);
  }
}

}  // namespace
