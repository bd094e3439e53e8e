/*
 * Drives the statistics queue against a local HTTP collector and checks that an event stays on
 * disk until a collector accepts it. Record puts events in a file under the test's folder and
 * Flush posts them in batches; destroying a client and building another on the same folder acts as
 * a restart. Because nothing is sent between Flush calls, the tests can count batches exactly.
 * Reachability is shared state in Device, set before each test and reset after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "CollectorServer.h"
#include "platform/device/Device.h"
#include "platform/settings/RecordingLog.h"
#include "platform/statistics/QueuedClient.h"
#include "support/TestSupport.h"

namespace {

using engine::statistics::Event;
using engine::statistics::QueuedClient;
using engine::statistics::QueueOptions;
using engine::statistics::Service;

// An upper bound for one send attempt against the local collector, not an expectation.
constexpr std::chrono::seconds kAttemptBound{30};
// Long enough that the worker never sends by itself during a test: only Flush sends.
constexpr std::chrono::hours kNever{24};

// Sets the name alone; such an event is posted without a "value" field.
Event Named(std::string name) { return {.name = std::move(name)}; }

class QueuedClientTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Device::SetInternetReachable(true); }
  void TearDown() override { engine::Device::Reset(); }

  // An empty URL means there is no collector, so Flush fails and the queue stays. Clients made
  // from these options share one folder, which is how a second client finds the events of the
  // first.
  QueueOptions Options(std::string collector = "") const {
    return {.service = Service::Flurry,
            .folder = dir.path() / "stats",
            .collectorUrl = std::move(collector),
            .sendDelay = kNever,
            .retryDelay = kNever,
            .maxRetryDelay = kNever};
  }

  // Clients are locals of the test bodies, so they are gone before this folder and the collector
  // are.
  testing_support::TempDir dir;
  CollectorServer collector;
};

TEST_F(QueuedClientTest, AQueueSurvivesARestartAndTheNextRunSendsIt) {
  ASSERT_TRUE(collector.bound());
  {
    QueuedClient offline(Options());
    offline.Record(Named("a"));
    offline.Record({.name = "b", .parameters = {{"b", "2"}}});
    offline.Record({.name = "c", .value = 3.0});
    EXPECT_FALSE(offline.Flush(kAttemptBound));  // no collector: everything stays queued
    EXPECT_EQ(offline.pending(), 3u);
  }

  {
    // The queue is read back on construction: three events are pending before anything new is
    // recorded.
    QueuedClient restarted(Options(collector.url()));
    EXPECT_EQ(restarted.pending(), 3u);
    restarted.Record(Named("d"));
    EXPECT_TRUE(restarted.Flush(kAttemptBound));
    EXPECT_EQ(restarted.pending(), 0u);
  }
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"a", "b", "c", "d"}));

  // The checks below need a, b and c in the first batch, in the order they were recorded.
  const auto batch = collector.batches().at(0);
  EXPECT_EQ(batch[0]["service"], "flurry");
  EXPECT_EQ(batch[1]["parameters"], (nlohmann::json{{"b", "2"}}));
  EXPECT_EQ(batch[2]["value"], 3.0);
  // An unset value is left out altogether, not sent as null or 0.
  EXPECT_FALSE(batch[0].contains("value"));
  // Numbering carries on across the restart, so the collector can tell events apart.
  for (std::size_t i = 1; i < batch.size(); ++i) EXPECT_GT(batch[i]["seq"], batch[i - 1]["seq"]);

  QueuedClient afterwards(Options());
  EXPECT_EQ(afterwards.pending(), 0u);  // what the collector took is gone from the disk too
}

TEST_F(QueuedClientTest, NothingIsSentOrLostWhileOffline) {
  engine::Device::SetInternetReachable(false);
  QueuedClient client(Options(collector.url()));
  client.Record(Named("menu_page"));
  client.Record(Named("menu_page_play"));

  EXPECT_FALSE(client.Flush(kAttemptBound));
  // The collector keeps even the batches it refuses, so an empty list shows that no request was
  // made at all.
  EXPECT_TRUE(collector.batches().empty());
  EXPECT_EQ(client.pending(), 2u);

  engine::Device::SetInternetReachable(true);
  EXPECT_TRUE(client.Flush(kAttemptBound));
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"menu_page", "menu_page_play"}));
}

TEST_F(QueuedClientTest, AFailingCollectorKeepsTheBatchUntilOneTakesIt) {
  collector.SetStatus(500);
  RecordingLog log;
  {
    QueuedClient client(Options(collector.url()));
    client.Record(Named("a"));
    client.Record(Named("b"));
    EXPECT_FALSE(client.Flush(kAttemptBound));
    EXPECT_EQ(client.pending(), 2u);
    // Flush gives up after one refused attempt instead of trying again until its time bound.
    EXPECT_EQ(collector.batches().size(), 1u);
  }
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("HTTP 500"), std::string::npos);

  // A 204 must count as acceptance just as a 200 does.
  collector.SetStatus(204);
  QueuedClient restarted(Options(collector.url()));
  EXPECT_EQ(restarted.pending(), 2u);
  EXPECT_TRUE(restarted.Flush(kAttemptBound));
  EXPECT_EQ(restarted.pending(), 0u);
  // The collector stores a batch before it answers, so the attempt refused with 500 is listed too:
  // a, b from the first client, then a, b again from the second.
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(QueuedClientTest, AnAcceptingCollectorGetsTheQueueInBatches) {
  QueueOptions options = Options(collector.url());
  // Five events in batches of two make 2 + 2 + 1, hence the three batches expected below.
  options.batchSize = 2;
  QueuedClient client(options);
  for (const char* name : {"e1", "e2", "e3", "e4", "e5"}) client.Record(Named(name));

  EXPECT_TRUE(client.Flush(kAttemptBound));
  const auto batches = collector.batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].size(), 2u);
  EXPECT_EQ(batches[2].size(), 1u);
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"e1", "e2", "e3", "e4", "e5"}));
  EXPECT_TRUE(client.Flush(kAttemptBound));  // an empty queue sends nothing more
  EXPECT_EQ(collector.batches().size(), 3u);
}

TEST_F(QueuedClientTest, AFullQueueDropsTheOldestEvents) {
  QueueOptions options = Options();
  // With room for three, e4 pushes out e1 and e5 pushes out e2: two drops, and two errors in the
  // log.
  options.capacity = 3;
  RecordingLog log;
  {
    QueuedClient client(options);
    for (const char* name : {"e1", "e2", "e3", "e4", "e5"}) client.Record(Named(name));
    EXPECT_EQ(client.pending(), 3u);
  }
  EXPECT_EQ(log.errors.size(), 2u);

  // A new client reads the queue from disk, so this shows that the dropped events are gone from
  // there as well.
  options.collectorUrl = collector.url();
  QueuedClient restarted(options);
  EXPECT_TRUE(restarted.Flush(kAttemptBound));
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"e3", "e4", "e5"}));
}

TEST_F(QueuedClientTest, ALineCutShortByACrashIsSkippedAndTheRestKept) {
  std::filesystem::path file;
  {
    QueuedClient client(Options());
    client.Record(Named("a"));
    client.Record(Named("b"));
    file = client.file();
  }
  // Appends half a record with no closing brace and no line end, as an interrupted write would
  // leave it. The temporary stream closes at the end of the statement, before the next client
  // reads the file.
  std::ofstream(file, std::ios::app) << R"({"seq":3,"serv)";

  RecordingLog log;
  QueuedClient restarted(Options(collector.url()));
  EXPECT_EQ(restarted.pending(), 2u);
  // The broken line costs one error and is not counted as pending.
  EXPECT_EQ(log.errors.size(), 1u);
  // The next event must not be glued onto the broken line.
  restarted.Record(Named("c"));
  EXPECT_TRUE(restarted.Flush(kAttemptBound));
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
