#include "InstallCounts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LoopbackMakerServer.h"
#include "support/TestSupport.h"

namespace {

using tambrel_server::InstallCounts;
using tambrel_server::MakerServer;

constexpr const char* kReport = "/gamedownload/installcount.php?gamesid=";

class InstallCountsTest : public ::testing::Test {
 protected:
  MakerServer::Settings Settings() const {
    return {.data = data(), .config = dir.path() / "config", .files = dir.path() / "files"};
  }
  std::filesystem::path data() const { return dir.path() / "data"; }
  std::filesystem::path countsFile() const { return data() / MakerServer::kInstallCountsFile; }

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
  EXPECT_FALSE(std::filesystem::exists(countsFile()));
}

TEST_F(InstallCountsTest, ReportThatCannotBeStoredIsNotAcknowledged) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  Report(server, "com.korvane.tambrel");

  // A folder where the counts file belongs: the file cannot be replaced.
  std::filesystem::remove(countsFile());
  std::filesystem::create_directory(countsFile());
  Report(server, "com.korvane.tambrel", 500);
  EXPECT_EQ(server.maker().installCounts().count("com.korvane.tambrel"), 1);

  std::filesystem::remove(countsFile());
  Report(server, "com.korvane.tambrel");
  EXPECT_EQ(server.maker().installCounts().count("com.korvane.tambrel"), 2);
}

TEST_F(InstallCountsTest, UnreadableCountsAreLeftAloneAndStopTheStart) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"cut short", R"({"com.korvane.tambrel": 4)"},
      {"not an object", R"([4])"},
      {"count not a whole number", R"({"com.korvane.tambrel": "four"})"},
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(data());
    std::ofstream(countsFile(), std::ios::binary | std::ios::trunc) << c.text;
    InstallCounts counts(countsFile());
    std::string error;
    EXPECT_FALSE(counts.Load(&error)) << c.name;
    EXPECT_NE(error.find(countsFile().string()), std::string::npos) << c.name << ": " << error;
    std::ifstream in(countsFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << c.name;
  }
}

}  // namespace
