#include "StatisticsCollector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackMakerServer.h"
#include "platform/device/Device.h"
#include "platform/statistics/QueuedClient.h"
#include "support/TestSupport.h"

namespace {

using tambrel_server::MakerServer;

// An upper bound for one send attempt against the local server, not an expectation.
constexpr std::chrono::seconds kAttemptBound{30};
// Long enough that the client never sends by itself during a test: only Flush sends.
constexpr std::chrono::hours kNever{24};

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class StatisticsCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Device::SetInternetReachable(true); }
  void TearDown() override { engine::Device::Reset(); }

  MakerServer::Settings Settings() const {
    return {.data = dir.path() / "data", .config = dir.path() / "config", .files = dir.path() / "files"};
  }
  std::filesystem::path stored() const { return dir.path() / "data" / MakerServer::kStatisticsFile; }

  static int Post(const LoopbackMakerServer& server, const std::string& body) {
    const auto answer = server.client().Post("/collect", body, "application/json");
    return answer ? answer->status : -1;
  }

  testing_support::TempDir dir;
};

TEST_F(StatisticsCollectorTest, BatchesAreAppendedOneEventPerLine) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();

  EXPECT_EQ(Post(server, R"([{"seq":1,"name":"menu_page"},{"seq":2,"name":"LC_page","value":3}])"), 200);
  EXPECT_EQ(Post(server, R"([])"), 200);
  EXPECT_EQ(Post(server, R"([{"seq":3,"name":"horn","parameters":{"level_no":7}}])"), 200);

  const auto lines = Lines(stored());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]), nlohmann::json::parse(R"({"seq":1,"name":"menu_page"})"));
  EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], 3);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["parameters"]["level_no"], 7);
}

TEST_F(StatisticsCollectorTest, WhatIsNotABatchIsRefusedAndNothingOfItKept) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  ASSERT_EQ(Post(server, R"([{"name":"kept"}])"), 200);

  for (const char* body : {R"([{"name":"a"},)", R"({"name":"a"})", R"([{"name":"a"}, 4])", R"("text")", ""}) {
    EXPECT_EQ(Post(server, body), 400) << body;
  }
  EXPECT_EQ(Lines(stored()), std::vector<std::string>{R"({"name":"kept"})"});
}

TEST_F(StatisticsCollectorTest, QueuedClientKeepsWhatTheServerDidNotStore) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  engine::statistics::QueuedClient client({.service = engine::statistics::Service::Flurry,
                                           .folder = dir.path() / "queue",
                                           .collectorUrl = server.url() + "/collect",
                                           .sendDelay = kNever,
                                           .retryDelay = kNever,
                                           .maxRetryDelay = kNever});
  client.Record({.name = "menu_page"});
  client.Record({.name = "LF_page_L_", .value = 5.0});

  std::filesystem::create_directories(stored());
  EXPECT_FALSE(client.Flush(kAttemptBound));
  EXPECT_EQ(client.pending(), 2u);

  std::filesystem::remove(stored());
  EXPECT_TRUE(client.Flush(kAttemptBound));
  EXPECT_EQ(client.pending(), 0u);
  const auto lines = Lines(stored());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "menu_page");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["service"], nlohmann::json::parse(lines[0])["service"]);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], 5.0);
}

}  // namespace
