/*
 * Checks how command-line arguments turn into ServerOptions: which values are read or defaulted,
 * which arguments are refused, and which bind addresses need --public. The option tests go through
 * Parse, which gives either options or an empty optional with the reason in an error string. The
 * data folder test calls DefaultDataFolder directly and steers it through environment variables.
 */
#include "ServerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScopedEnv.h"

namespace {

using tambrel_server::ServerOptions;

// Runs both stages, the split by the syntax and then the reading of the values. The error is taken
// only after Read, so a reason recorded at either stage reaches the caller.
std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string* error) {
  engine::CommandLine line = engine::CommandLine::Parse(ServerOptions::Syntax(), args);
  std::optional<ServerOptions> options = ServerOptions::Read(line);
  *error = line.error();
  return options;
}

TEST(ServerOptions, FlagsAreRead) {
  std::string error;
  const auto options = Parse({"--port", "0", "--data", "/tmp/d", "--config", "/tmp/c", "--files", "/tmp/f",
                              "--page", "/tmp/p", "--fixed-time", "31-12-2026#23:59:59"},
                             &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->bind, "127.0.0.1");
  EXPECT_EQ(options->data, "/tmp/d");
  EXPECT_EQ(options->config, "/tmp/c");
  EXPECT_EQ(options->files, "/tmp/f");
  EXPECT_EQ(options->page, "/tmp/p");
  EXPECT_EQ(options->fixedTime, "31-12-2026#23:59:59");

  const auto defaults = Parse({}, &error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->port, 8765);
  EXPECT_FALSE(defaults->fixedTime);
  EXPECT_TRUE(defaults->page.empty());
  EXPECT_FALSE(defaults->data.empty());
}

TEST(ServerOptions, BadFlagsAreRefusedWithAReason) {
  // 65536 is one past the highest port. The first time has the wrong form, while 31-02-2026 has
  // the right form but names no real day.
  const std::vector<std::vector<std::string>> cases = {
      {"--port"},
      {"--port", "65536"},
      {"--port", "-1"},
      {"--port", "80x"},
      {"--fixed-time", "2026-12-31 23:59:59"},
      {"--fixed-time", "31-02-2026#10:00:00"},
      {"--verbose"},
      {"--data"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

TEST(ServerOptions, OnlyLoopbackIsBoundUnlessPublicIsAsked) {
  struct Case {
    const char* address;
    bool loopback;
  };
  const Case cases[] = {
      {"127.0.0.1", true}, {"127.8.9.10", true},   {"::1", true},      {"0.0.0.0", false},
      {"::", false},       {"192.168.1.5", false}, {"10.0.0.1", false}, {"128.0.0.1", false},
      {"localhost", false},  // a name may resolve to anything
      {"", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto plain = Parse({"--bind", c.address}, &error);
    EXPECT_EQ(plain.has_value(), c.loopback) << c.address;
    if (!c.loopback) {
      EXPECT_NE(error.find("--public"), std::string::npos) << error;
    }

    const auto open = Parse({"--bind", c.address, "--public"}, &error);
    ASSERT_TRUE(open) << c.address << ": " << error;
    EXPECT_EQ(open->bind, c.address);
    EXPECT_TRUE(open->publicBind);
  }
}

TEST(ServerOptions, DataFolderFollowsTheBaseDirectoryRules) {
  {
    testing_support::ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
    EXPECT_EQ(ServerOptions::DefaultDataFolder(), "/srv/xdg/tambrel-server");
  }
  // A relative XDG_DATA_HOME is ignored, so the folder is built from HOME instead.
  testing_support::ScopedEnv relative("XDG_DATA_HOME", "relative/xdg");
  testing_support::ScopedEnv home("HOME", "/home/player");
  EXPECT_EQ(ServerOptions::DefaultDataFolder(), "/home/player/.local/share/tambrel-server");
}

}  // namespace
