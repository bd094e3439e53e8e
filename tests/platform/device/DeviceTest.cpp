/*
 * Checks the static Device facade: data path, identity, language, reachability, clock and platform
 * actions. Its settings belong to the process rather than to an object, so the fixture resets them
 * around each test. Environment variables are replaced within a scope, and handlers and the quit
 * hook write to one shared log so that their order can be compared.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace {

using engine::Device;

using testing_support::ScopedEnv;

// Resets before as well as after, so a test starts from the defaults whatever ran earlier and
// leaves no handler or clock behind that refers to its locals.
class DeviceTest : public testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, DefaultDataPathFollowsTheEnvironment) {
  // Rows go by priority: TAMBREL_DATA is used as it stands, then an absolute XDG_DATA_HOME with
  // /tambrel added, then .local/share/tambrel under HOME. An empty value counts as unset, and a
  // relative XDG path is passed over.
  const struct {
    const char* tambrelData;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/srv/tambrel-data", "/xdg", "/home/ada", "/srv/tambrel-data"},
      {"", "/xdg", "/home/ada", "/xdg/tambrel"},
      {nullptr, "/xdg", "/home/ada", "/xdg/tambrel"},
      {nullptr, "", "/home/ada", "/home/ada/.local/share/tambrel"},
      {nullptr, "relative/xdg", "/home/ada", "/home/ada/.local/share/tambrel"},
      {nullptr, nullptr, "/home/ada", "/home/ada/.local/share/tambrel"},
  };
  for (const auto& c : cases) {
    // Made inside the loop so that one row's values end before the next row sets its own.
    ScopedEnv data("TAMBREL_DATA", c.tambrelData);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Device::DefaultPersistentDataPath(), c.expected)
        << (c.tambrelData ? c.tambrelData : "-") << " " << (c.xdgDataHome ? c.xdgDataHome : "-");
  }
}

TEST_F(DeviceTest, DataFolderIsMadeWhenAskedFor) {
  testing_support::TempDir dir;
  const auto fromEnvironment = dir.path() / "env" / "nested";
  ScopedEnv data("TAMBREL_DATA", fromEnvironment.c_str());
  // Asking for the path creates both missing levels, env and nested.
  EXPECT_EQ(Device::persistentDataPath(), fromEnvironment.string());
  EXPECT_TRUE(std::filesystem::is_directory(fromEnvironment));

  const auto chosen = dir.path() / "chosen";
  Device::SetPersistentDataPath(chosen.string());
  EXPECT_EQ(Device::persistentDataPath(), chosen.string());
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
  // An empty path drops the chosen folder and brings back the environment's.
  Device::SetPersistentDataPath("");
  EXPECT_EQ(Device::persistentDataPath(), fromEnvironment.string());
}

TEST_F(DeviceTest, StartsWithTheGamesIdentityOfflineInEnglish) {
  EXPECT_EQ(Device::appIdentifier(), "com.korvane.tambrel");
  EXPECT_EQ(Device::version(), "1.0");
  EXPECT_EQ(Device::productName(), "Tambrel - Running Game");
  EXPECT_EQ(Device::systemLanguage(), "English");
  EXPECT_FALSE(Device::internetReachable());

  Device::SetIdentity("com.example.other", "2.3", "Other");
  Device::SetSystemLanguage("German");
  Device::SetInternetReachable(true);
  EXPECT_EQ(Device::appIdentifier(), "com.example.other");
  EXPECT_EQ(Device::version(), "2.3");
  EXPECT_EQ(Device::productName(), "Other");
  EXPECT_EQ(Device::systemLanguage(), "German");
  EXPECT_TRUE(Device::internetReachable());
}

TEST_F(DeviceTest, InjectedClockIsUsedUntilCleared) {
  using namespace std::chrono;
  const auto fixed = system_clock::time_point(sys_days(year{2024} / 5 / 1)) + hours(10);
  auto now = fixed;
  // Reads now by reference, so moving the variable moves the clock.
  Device::SetClock([&] { return now; });
  EXPECT_EQ(Device::Now(), fixed);
  now += minutes(5);
  EXPECT_EQ(Device::Now(), fixed + minutes(5));

  Device::SetClock({});
  const auto before = system_clock::now();
  // Bracketed by two real readings, since the exact time cannot be known.
  const auto reading = Device::Now();
  EXPECT_GE(reading, before);
  EXPECT_LE(reading, system_clock::now());
}

std::vector<std::string> gEvents;

class QuitListener : public engine::Component {
 protected:
  void OnApplicationQuit() override { gEvents.push_back("OnApplicationQuit"); }
};

TEST_F(DeviceTest, ActionsGoToTheirHandlersAndQuitTellsTheEngineFirst) {
  testing_support::SteppedEngine run;
  engine::GameObject::Create("listener")->AddComponent<QuitListener>();
  run.Frames(1);
  gEvents.clear();
  Device::SetActions({
      .openUrl = [](std::string_view url) { gEvents.push_back("open " + std::string(url)); },
      .vibrate = [] { gEvents.push_back("vibrate"); },
      .quit = [] { gEvents.push_back("quit"); },
  });
  Device::OpenURL("market://details?id=com.korvane.tambrel");
  Device::Vibrate();
  // Components hear of the quit before the handler runs, so they can act before the program may
  // end.
  Device::Quit();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"open market://details?id=com.korvane.tambrel", "vibrate",
                                               "OnApplicationQuit", "quit"}));
  EXPECT_TRUE(run.engine().quitRequested());
}

TEST_F(DeviceTest, ActionsWithoutHandlersAreLoggedAndQuitStillStopsTheEngine) {
  std::vector<std::string> lines;
  // The sink writes to the local lines, so the previous one is put back before the ASSERT below,
  // which returns from the test at once if it fails.
  auto previous = engine::Debug::SetSink([&](engine::Debug::Level, std::string_view line) { lines.emplace_back(line); });
  engine::Debug::SetEcho(false);
  Device::OpenURL("https://example.invalid/privacy");
  Device::Vibrate();
  Device::Quit();  // no engine yet: only logged
  {
    testing_support::SteppedEngine run;
    Device::Quit();
    EXPECT_TRUE(run.engine().quitRequested());
  }
  engine::Debug::SetEcho(true);
  engine::Debug::SetSink(previous);
  // One line each for OpenURL, Vibrate and the two Quit calls; a mismatch stops the test here,
  // before lines[0] is read.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("https://example.invalid/privacy"), std::string::npos);
}

}  // namespace
