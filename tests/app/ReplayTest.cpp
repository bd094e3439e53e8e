/*
 * Runs the headless program as a separate process, records a session to a file and checks that
 * replaying it ends in the same state. The fixture makes a new recording before each of its tests,
 * which then replay it whole or as an edited copy. Results are judged by exit status, error text
 * and the last JSON line printed. The final test calls the recorder's file handling directly,
 * without starting the program.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/ReplayRecorder.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::json;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;

// What one run of the program left behind. The status stays -1 unless the program exited by
// itself.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;

  // Gives the last line that is not empty, as JSON. Text that does not parse, or no output at all,
  // yields a discarded value instead of an exception, so callers can test it with is_object().
  Json LastLine() const {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line)) {
      if (!line.empty()) last = line;
    }
    return Json::parse(last, nullptr, false);
  }
};

// The headless program itself, as a player runs it.
ProgramRun Sim(const TempDir& dir, const std::string& arguments) {
  // Both files are overwritten by the next run in the same folder. Their text is read into the
  // result before returning, so earlier results stay valid.
  const std::string out = dir / "out.txt";
  const std::string err = dir / "err.txt";
  const std::string command =
      std::string(TAMBREL_SIM) + " --quiet " + arguments + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  // An exit code exists only after a normal exit. A program killed by a signal gives -1, which
  // matches none of the statuses the tests expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

std::string Script(const std::string& name) { return std::string(TAMBREL_E2E_DIR) + "/" + name; }

// The replay of a recorded session: taps, a crash, a video that revives, the bot, the back key.
class ReplayTest : public ::testing::Test {
 protected:
  // A failed recording ends the test here, before its body could compare against an empty result.
  void SetUp() override {
    recorded_ = Sim(dir_, "--record " + (dir_ / "session.replay") + " " + Script("replay_session.txt"));
    ASSERT_EQ(recorded_.status, 0) << recorded_.err;
  }
  TempDir dir_;
  ProgramRun recorded_;
};

TEST_F(ReplayTest, ASessionWithTapsACrashAndARevivePlaysAgainToTheSameState) {
  const Json end = recorded_.LastLine();
  ASSERT_TRUE(end.is_object()) << "the last line is not a dump";
  // The session did what the test is about.
  EXPECT_TRUE(end["static"]["usedRevive"].get<bool>());
  // Guards against a recording in which little happened, which would replay correctly and prove
  // nothing.
  EXPECT_GT(end["run"]["distanceCount"].get<int>(), 5);
  EXPECT_NE(end["gameData"], nullptr);

  const ProgramRun replayed = Sim(dir_, "--replay " + (dir_ / "session.replay"));
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  const Json again = replayed.LastLine();
  // Comparing section by section names the part that drifted. The comparison of the whole dump
  // afterwards catches anything outside these sections.
  for (const char* section : {"clock", "run", "static", "settings", "gameData", "adverts", "pages", "analytics"}) {
    EXPECT_EQ(again[section], end[section]) << section;
  }
  EXPECT_EQ(again, end);
}

TEST_F(ReplayTest, EveryInputAndAnswerCounts) {
  // Each kind of line left out changes where the session ends.
  const std::string whole = ReadText(dir_ / "session.replay");
  const Json end = recorded_.LastLine();
  // The quotes are part of the search text, so a line is dropped when it holds the quoted word and
  // not merely the same letters.
  for (const std::string kind : {"\"down\"", "\"web\"", "\"work\"", "\"video\""}) {
    std::istringstream lines(whole);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
      if (line.find(kind) == std::string::npos) kept += line + "\n";
    }
    WriteText(dir_.path() / "cut.replay", kept);
    const ProgramRun replayed = Sim(dir_, "--replay " + (dir_ / "cut.replay"));
    // A replay with lines missing must still play to its end without an error. The difference has
    // to show in the final state.
    ASSERT_EQ(replayed.status, 0) << kind << ": " << replayed.err;
    EXPECT_NE(replayed.LastLine(), end) << "without " << kind;
  }
}

TEST_F(ReplayTest, ASessionCutShortPlaysToItsLastFrame) {
  // A program that ended without warning leaves no end line, perhaps half a line.
  const std::string whole = ReadText(dir_ / "session.replay");
  // Finds the start of the last record. Searching from two before the end keeps clear of the final
  // line break, and endLine + 1 keeps the break before the dropped record, so the half record
  // begins on a line of its own.
  const std::size_t endLine = whole.rfind("\n{\"f\"", whole.size() - 2);
  WriteText(dir_.path() / "cut.replay", whole.substr(0, endLine + 1) + "{\"f\":12,\"do\":[\"se");
  const ProgramRun replayed = Sim(dir_, "--replay " + (dir_ / "cut.replay"));
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  // Neither the missing end nor the broken half line may change the frame at which the session
  // stops.
  EXPECT_EQ(replayed.LastLine()["clock"]["frame"], recorded_.LastLine()["clock"]["frame"]);
}

TEST_F(ReplayTest, AReplayOfAnotherVersionIsRefused) {
  std::string whole = ReadText(dir_ / "session.replay");
  const std::size_t at = whole.find("\"version\":\"");
  ASSERT_NE(at, std::string::npos);
  // 11 is the length of the text searched for, so the insertion lands right at the start of the
  // version: 1.0 would become 0.9-1.0.
  whole.insert(at + 11, "0.9-");
  WriteText(dir_.path() / "old.replay", whole);
  const ProgramRun replayed = Sim(dir_, "--replay " + (dir_ / "old.replay"));
  EXPECT_EQ(replayed.status, 2);
  EXPECT_NE(replayed.err.find("recorded by version 0.9-"), std::string::npos) << replayed.err;
  // Nothing was dumped, so the refusal came before any of the session's output.
  EXPECT_EQ(replayed.out, "");
}

TEST(Replay, SecretsStayOutOfTheFile) {
  TempDir dir;
  WriteText(dir.path() / "secret.txt",
            "set SOCIAL_USER_KEY str key-from-the-script\nlaunch\nwait 1\n");
  const ProgramRun recorded = Sim(dir, "--record " + (dir / "s.replay") + " " + (dir / "secret.txt"));
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const std::string file = ReadText(dir.path() / "s.replay");
  EXPECT_EQ(file.find("key-from-the-script"), std::string::npos);
  // The setting's name must be there. It shows that the command was recorded with its value left
  // out, rather than missing altogether.
  EXPECT_NE(file.find("SOCIAL_USER_KEY"), std::string::npos);
}

TEST(Replay, TheDesktopGameKeepsTheLastThreeSessions) {
  TempDir dir;
  const std::filesystem::path folder = dir.path() / "replays";
  // Three sessions are already there, so room for a new one means deleting the oldest. The notes
  // file checks that other files in the folder are left alone.
  for (const char* old : {"session-20260101-100000.replay", "session-20260102-100000.replay",
                          "session-20260103-100000.replay", "notes.txt"}) {
    WriteText(folder / old, "x");
  }
  const std::filesystem::path next = driver::ReplayRecorder::SessionFile(dir.path());
  EXPECT_EQ(next.parent_path(), folder);
  // SessionFile clears old sessions and gives back a name, but does not create the file. The two
  // sessions left and the new one make three.
  EXPECT_FALSE(std::filesystem::exists(next));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
  // Directory entries come in no fixed order, so they are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "session-20260102-100000.replay",
                                            "session-20260103-100000.replay"}));
}

}  // namespace
