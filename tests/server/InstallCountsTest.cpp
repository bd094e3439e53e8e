/*
 * Tests the per-package install counts, over HTTP through a loopback server and directly on
 * InstallCounts. Both ways use the same paths inside a temporary data folder, where a database
 * holds the counts and an earlier JSON file may wait to be taken over. Load has to succeed before
 * counts are increased. The tests cover restarts, refused reports, a locked database, the one-time
 * takeover and files that cannot be read.
 */
#include "InstallCounts.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "LoopbackMakerServer.h"
#include "support/TestSupport.h"

namespace {

using testing_support::ReadText;
using testing_support::WriteText;
using tambrel_server::InstallCounts;
using tambrel_server::MakerServer;

constexpr const char* kReport = "/gamedownload/installcount.php?gamesid=";

class InstallCountsTest : public ::testing::Test {
 protected:
  MakerServer::Settings Settings() const {
    return {.data = data(), .config = dir.path() / "config", .files = dir.path() / "files"};
  }
  std::filesystem::path data() const { return dir.path() / "data"; }
  // This name and the legacy one come from MakerServer's constants, so tests that open
  // InstallCounts directly work on the files the server would use.
  std::filesystem::path database() const { return data() / MakerServer::kInstallCountsFile; }
  std::filesystem::path legacyFile() const { return data() / MakerServer::kLegacyInstallCountsFile; }
  // With no busy wait, a locked database makes a write fail at once instead of holding up the
  // test.
  InstallCounts::Settings CountsSettings() const {
    return {.database = database(), .legacyFile = legacyFile(), .busyWait = std::chrono::milliseconds(0)};
  }

  // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
  // the calling test goes on. The body is compared only when success is expected.
  static void Report(const LoopbackMakerServer& server, const std::string& package, int expectedStatus = 200) {
    const auto answer = server.client().Get(kReport + package);
    ASSERT_TRUE(answer) << package;
    EXPECT_EQ(answer->status, expectedStatus) << package;
    if (expectedStatus == 200) {
      EXPECT_EQ(answer->body, "OK") << package;
    }
  }

  testing_support::TempDir dir;
};

// The inner block destroys the first server before the second opens the same data folder, so the
// later counts can come only from disk. A package never reported reads as 0.
TEST_F(InstallCountsTest, CountsPerPackageSurviveARestart) {
  {
    LoopbackMakerServer server(Settings());
    ASSERT_TRUE(server.ready()) << server.loadError();
    Report(server, "com.korvane.tambrel");
    Report(server, "com.korvane.tambrel");
    Report(server, "com.korvane.skyferry");
    EXPECT_EQ(server.maker().installCounts().count("com.korvane.tambrel"), 2);
  }

  LoopbackMakerServer restarted(Settings());
  ASSERT_TRUE(restarted.ready()) << restarted.loadError();
  EXPECT_EQ(restarted.maker().installCounts().count("com.korvane.tambrel"), 2);
  EXPECT_EQ(restarted.maker().installCounts().count("com.korvane.skyferry"), 1);
  EXPECT_EQ(restarted.maker().installCounts().count("com.korvane.tramtown"), 0);
  Report(restarted, "com.korvane.tambrel");
  EXPECT_EQ(restarted.maker().installCounts().count("com.korvane.tambrel"), 3);
}

TEST_F(InstallCountsTest, ReportWithoutPackageIsRefused) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  for (const char* path : {"/gamedownload/installcount.php", "/gamedownload/installcount.php?gamesid="}) {
    const auto answer = server.client().Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 400) << path;
  }
  // Neither a missing nor an empty gamesid may leave a count behind under the empty name.
  EXPECT_EQ(server.maker().installCounts().count(""), 0);
}

TEST_F(InstallCountsTest, ReportThatCannotBeStoredIsNotCounted) {
  std::filesystem::create_directories(data());
  InstallCounts counts(CountsSettings());
  std::string error;
  ASSERT_TRUE(counts.Load(&error)) << error;
  ASSERT_TRUE(counts.Increase("com.korvane.tambrel", &error)) << error;

  // Another program holds the database for writing.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock straight away, without waiting for a first write, so
  // the next Increase meets a locked database.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(counts.Increase("com.korvane.tambrel", &error));
  EXPECT_NE(error.find(database().string()), std::string::npos) << error;
  // The count in use must not run ahead of the stored one: it stays at 1 after the failed write.
  EXPECT_EQ(counts.count("com.korvane.tambrel"), 1);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Once the lock is released the same object stores again, with no new Load, and moves from 1 to
  // 2.
  EXPECT_TRUE(counts.Increase("com.korvane.tambrel", &error)) << error;
  EXPECT_EQ(counts.count("com.korvane.tambrel"), 2);
}

TEST_F(InstallCountsTest, CountsOfTheEarlierJsonFileAreTakenOverOnce) {
  std::filesystem::create_directories(data());
  WriteText(legacyFile(), R"({"com.korvane.tambrel": 41, "com.korvane.skyferry": 3})");
  {
    LoopbackMakerServer server(Settings());
    ASSERT_TRUE(server.ready()) << server.loadError();
    // The takeover happens while the server loads, so this report adds to the imported figure: 41
    // + 1 = 42.
    Report(server, "com.korvane.tambrel");
    EXPECT_EQ(server.maker().installCounts().count("com.korvane.tambrel"), 42);
    EXPECT_EQ(server.maker().installCounts().count("com.korvane.skyferry"), 3);
  }
  EXPECT_FALSE(std::filesystem::exists(legacyFile()));
  const std::filesystem::path imported = legacyFile().string() + ".imported";
  ASSERT_TRUE(std::filesystem::exists(imported));

  // A stop between taking the file over and renaming it leaves it in place: it is not counted again.
  std::filesystem::copy_file(imported, legacyFile());
  // With the old file back, a second takeover would show: adding would give 42 + 41 = 83 and 3 + 3
  // = 6, and overwriting would put the first count back to 41.
  LoopbackMakerServer restarted(Settings());
  ASSERT_TRUE(restarted.ready()) << restarted.loadError();
  EXPECT_EQ(restarted.maker().installCounts().count("com.korvane.tambrel"), 42);
  EXPECT_EQ(restarted.maker().installCounts().count("com.korvane.skyferry"), 3);
}

TEST_F(InstallCountsTest, UnreadableCountsAreLeftAloneAndStopTheStart) {
  struct Case {
    const char* name;
    bool database;
    const char* text;
  };
  const Case cases[] = {
      {"earlier file cut short", false, R"({"com.korvane.tambrel": 4)"},
      {"earlier file not an object", false, R"([4])"},
      {"earlier count not a whole number", false, R"({"com.korvane.tambrel": "four"})"},
      {"database that is not one", true, "com.korvane.tambrel 4\n"},
  };
  for (const Case& c : cases) {
    // Each row starts from an empty data folder, so a database left by an earlier row cannot
    // affect the result.
    std::filesystem::remove_all(data());
    std::filesystem::create_directories(data());
    const std::filesystem::path file = c.database ? database() : legacyFile();
    WriteText(file, c.text);
    InstallCounts counts(CountsSettings());
    std::string error;
    EXPECT_FALSE(counts.Load(&error)) << c.name;
    // The message has to name the offending file, which is the database in the last row and the
    // JSON file in the others.
    EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
    // A failed Load must leave the bytes as they were, so that the counts can still be recovered
    // by hand.
    EXPECT_EQ(ReadText(file), c.text) << c.name;
  }
}

}  // namespace
