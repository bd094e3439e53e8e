/*
 * Checks how posted event batches end up in the collector's file, one JSON array per line, and
 * what happens to refused batches, torn writes and full files. Some tests post to /collect on a
 * loopback server, while others drive a StatisticsCollector directly to control its file and size
 * limits. Both kinds read the result back through Batches, which also fails the test on a damaged
 * line. The last test sends through the game's own QueuedClient, to show that events stay queued
 * until the server has stored them.
 */
#include "StatisticsCollector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackMakerServer.h"
#include "platform/device/Device.h"
#include "platform/statistics/QueuedClient.h"
#include "support/TestSupport.h"

namespace {

using testing_support::ReadText;
using testing_support::WriteText;
using tambrel_server::MakerServer;
using tambrel_server::StatisticsCollector;

// An upper bound for one send attempt against the local server, not an expectation.
constexpr std::chrono::seconds kAttemptBound{30};
// Long enough that the client never sends by itself during a test: only Flush sends.
constexpr std::chrono::hours kNever{24};

/// The batches readable in a collector's file: its whole lines, each read as JSON. A line that
/// does not read is a failure of the test.
std::vector<nlohmann::json> Batches(const std::filesystem::path& file) {
  std::vector<nlohmann::json> batches;
  const std::string text = ReadText(file);
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    // With exceptions turned off, bad JSON gives a discarded value. That is not an array, so the
    // next check reports the line and its byte offset instead of the parse ending the test.
    const auto batch = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
    EXPECT_TRUE(batch.is_array()) << file << " at byte " << start << ": " << text.substr(start, end - start);
    batches.push_back(batch);
    start = end + 1;
  }
  // At this point start is one past the last line break, so it equals the size only if the text
  // ends in one. An empty file passes with start 0 and no batches.
  EXPECT_EQ(start, text.size()) << file << " ends in an unfinished line";
  return batches;
}

// Makes one batch of count events numbered from first, so Batch(2, 2) holds seq 2 and 3. The
// padding sets the size of each event, which the limit and rotation tests depend on.
std::string Batch(int first, int count, std::size_t padding = 8) {
  nlohmann::json batch = nlohmann::json::array();
  for (int seq = first; seq < first + count; ++seq) {
    batch.push_back({{"seq", seq}, {"name", "menu_page"}, {"pad", std::string(padding, 'x')}});
  }
  return batch.dump();
}

class StatisticsCollectorTest : public ::testing::Test {
 protected:
  // Reachability is state shared by the whole process, so it is set before each test and reset
  // afterwards.
  void SetUp() override { engine::Device::SetInternetReachable(true); }
  void TearDown() override { engine::Device::Reset(); }

  MakerServer::Settings Settings() const {
    return {.data = dir.path() / "data", .config = dir.path() / "config", .files = dir.path() / "files"};
  }
  std::filesystem::path stored() const { return dir.path() / "data" / MakerServer::kStatisticsFile; }

  // A request without an answer gives -1, which no expected status equals, so a lost connection
  // cannot pass for a refusal.
  static int Post(const LoopbackMakerServer& server, const std::string& body) {
    const auto answer = server.client().Post("/collect", body, "application/json");
    return answer ? answer->status : -1;
  }

  testing_support::TempDir dir;
};

TEST_F(StatisticsCollectorTest, EachBatchIsStoredAsOneLineOfItsEvents) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();

  EXPECT_EQ(Post(server, R"([{"seq":1,"name":"menu_page"},{"seq":2,"name":"LC_page","value":3}])"), 200);
  EXPECT_EQ(Post(server, R"([])"), 200);
  EXPECT_EQ(Post(server, "[\n  {\"seq\": 3,\n   \"name\": \"horn\", \"parameters\": {\"level_no\": 7}}\n]\n"), 200);

  const auto batches = Batches(stored());
  // Three posts leave two lines: the empty batch is answered with 200 but not written. The line
  // breaks inside the third body must be gone too, or Batches would have split it into pieces.
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0], nlohmann::json::parse(R"([{"seq":1,"name":"menu_page"},{"seq":2,"name":"LC_page","value":3}])"));
  EXPECT_EQ(batches[1], nlohmann::json::parse(R"([{"seq":3,"name":"horn","parameters":{"level_no":7}}])"));
}

TEST_F(StatisticsCollectorTest, WhatIsNotAWholeBatchIsRefusedAndNothingOfItKept) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  ASSERT_EQ(Post(server, R"([{"name":"kept"}])"), 200);

  struct Case {
    const char* name;
    std::string body;
    int status;
  };
  const std::string deep(100000, '[');
  // The last case has ten events, each padded with a tenth of the byte limit. The names and
  // brackets around the padding take the body over the limit.
  const Case cases[] = {
      {"cut short", R"([{"name":"a"},)", 400},
      {"an object", R"({"name":"a"})", 400},
      {"an event that is not an object", R"([{"name":"a"}, 4])", 400},
      {"a string", R"("text")", 400},
      {"empty", "", 400},
      // Read as it stands, such a body exhausts the stack of the worker reading it.
      {"nested without end", "[{\"a\":" + deep + std::string(deep.size(), ']') + "}]", 400},
      {"too many events", Batch(0, StatisticsCollector::kMaxBatchEvents + 1, 0), 413},
      {"too many bytes", Batch(0, 10, StatisticsCollector::kMaxBatchBytes / 10), 413},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Post(server, c.body), c.status) << c.name;
  }
  // Only the batch stored beforehand is left, so even the valid first event of a refused body was
  // not written.
  EXPECT_EQ(Batches(stored()), std::vector{nlohmann::json::parse(R"([{"name":"kept"}])")});
}

TEST_F(StatisticsCollectorTest, AKillAtAnyByteOfABatchLeavesItWholeOrUnreadable) {
  const std::filesystem::path file = dir.path() / "statistics.jsonl";
  const std::string first = Batch(0, 2);
  const std::string torn = Batch(2, 2, 4);
  const std::string next = Batch(5, 1);
  {
    StatisticsCollector collector({.file = file});
    ASSERT_EQ(collector.Store(first).status, 200);
  }
  const std::string before = ReadText(file);
  {
    StatisticsCollector collector({.file = file});
    ASSERT_EQ(collector.Store(torn).status, 200);
  }
  const std::string after = ReadText(file);
  // The second collector appends: the bytes already there stay as they were. The loop below relies
  // on this when it cuts the file only within the second batch.
  ASSERT_EQ(after.substr(0, before.size()), before);

  // The file as a kill at each byte of the second batch's write would leave it, started again
  // and given the next batch.
  const std::filesystem::path copy = dir.path() / "copy" / "statistics.jsonl";
  // The first cut leaves nothing of the second batch and the last leaves all of it, line break
  // included.
  for (std::size_t cut = before.size(); cut <= after.size(); ++cut) {
    SCOPED_TRACE("killed after " + std::to_string(cut) + " of " + std::to_string(after.size()) + " bytes");
    std::filesystem::remove_all(copy.parent_path());
    WriteText(copy, after.substr(0, cut));
    StatisticsCollector collector({.file = copy});
    std::string error;
    // Load meets the file as the kill left it, before anything is appended. If an unfinished tail
    // stayed, the next batch would be joined to it and both would be unreadable.
    ASSERT_TRUE(collector.Load(&error)) << error;
    ASSERT_EQ(collector.Store(next).status, 200);

    std::vector<nlohmann::json> expected{nlohmann::json::parse(first)};
    // The line break completes a batch. One byte short of the end the JSON is all there, yet the
    // batch still counts as torn and is dropped.
    if (cut == after.size()) expected.push_back(nlohmann::json::parse(torn));
    expected.push_back(nlohmann::json::parse(next));
    ASSERT_EQ(Batches(copy), expected);
  }
}

TEST_F(StatisticsCollectorTest, TheFileIsRotatedBySizeKeepingTheNewestFiles) {
  const std::filesystem::path file = dir.path() / "statistics.jsonl";
  const std::uint64_t rotateBytes = 300;
  // A batch with a one-digit seq and 60 bytes of padding dumps to 99 bytes, 100 with its line
  // break, so three come to exactly 300. From seq 10 on a line takes 101 bytes and only two fit.
  StatisticsCollector collector({.file = file, .rotateBytes = rotateBytes, .keptFiles = 2});
  for (int seq = 0; seq < 20; ++seq) ASSERT_EQ(collector.Store(Batch(seq, 1, 60)).status, 200);
  // A batch larger than a whole file gets one to itself.
  ASSERT_EQ(collector.Store(Batch(20, 1, 2 * rotateBytes)).status, 200);
  ASSERT_EQ(collector.Store(Batch(21, 1, 60)).status, 200);

  EXPECT_FALSE(std::filesystem::exists(collector.RotatedFile(3)));
  std::vector<int> seqs;
  // Read from the oldest file to the newest, so the collected numbers must rise by one across the
  // file borders.
  for (const auto& path : {collector.RotatedFile(2), collector.RotatedFile(1), file}) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const auto batches = Batches(path);
    // A file with a single batch may be over the limit, since a batch is not split: the one with
    // seq 20 has 600 bytes of padding alone.
    if (batches.size() > 1) {
      EXPECT_LE(std::filesystem::file_size(path), rotateBytes) << path;
    }
    for (const auto& batch : batches) seqs.push_back(batch[0]["seq"].get<int>());
  }
  // The newest batches, none missing between them.
  ASSERT_FALSE(seqs.empty());
  EXPECT_EQ(seqs.back(), 21);
  for (std::size_t i = 1; i < seqs.size(); ++i) EXPECT_EQ(seqs[i], seqs[i - 1] + 1);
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

  // A folder in the place of the statistics file makes the store fail, so the client must keep
  // both events.
  std::filesystem::create_directories(stored());
  EXPECT_FALSE(client.Flush(kAttemptBound));
  EXPECT_EQ(client.pending(), 2u);

  // The folder is empty, so a plain remove is enough. The same server can then create its file,
  // without a restart.
  std::filesystem::remove(stored());
  EXPECT_TRUE(client.Flush(kAttemptBound));
  EXPECT_EQ(client.pending(), 0u);
  const auto batches = Batches(stored());
  // Both events arrive together and once, so the failed attempt left neither a part nor a
  // duplicate behind.
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].size(), 2u);
  EXPECT_EQ(batches[0][0]["name"], "menu_page");
  EXPECT_EQ(batches[0][1]["service"], batches[0][0]["service"]);
  EXPECT_EQ(batches[0][1]["value"], 5.0);
}

}  // namespace
