/*
 * Checks how statistics events are routed. Services has one client slot per service and keeps a
 * list of the events each service received; LocalClients fills the slots with clients that queue
 * to files. Slots and lists are static, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/statistics/LocalClients.h"
#include "platform/statistics/Services.h"
#include "support/TestSupport.h"

namespace {

using engine::statistics::Client;
using engine::statistics::Event;
using engine::statistics::LocalClients;
using engine::statistics::Service;
using engine::statistics::Services;

// Accepts every event and keeps a copy, so a test can compare what reached the client with what
// Services itself lists.
class CountingClient : public Client {
 public:
  std::string Start(const nlohmann::ordered_json&) override { return kAvailable; }
  void Record(const Event& event) override { events.push_back(event); }
  std::vector<Event> events;
};

class ServicesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (Service service : engine::statistics::kAllServices) Services::Use(service, nullptr);
    Services::ClearReceived();
  }
};

TEST_F(ServicesTest, AnEmptySlotTakesNothing) {
  // With no client in the slot, Start says so in words and Record drops the event without listing
  // it.
  EXPECT_EQ(Services::Start(Service::Flurry, {}), "unavailable");
  Services::Record(Service::Flurry, {.name = "menu_page"});
  EXPECT_TRUE(Services::Received()["flurry"].empty());
}

TEST_F(ServicesTest, ReceivedListsEveryServiceWithItsOwnEvents) {
  CountingClient firebase;
  CountingClient adjust;
  Services::Use(Service::Firebase, &firebase);
  Services::Use(Service::Adjust, &adjust);

  Services::Record(Service::Firebase, {.name = "LC_page", .parameters = {{"level_no", 4}}});
  Services::Record(Service::Adjust, {.name = "abc123", .parameters = {{"level", "4"}}});

  // Services without events still appear, with an empty list. Parameters keep their JSON type:
  // level_no stays the number 4 and level the text "4".
  EXPECT_EQ(engine::statistics::DumpReceived(), nlohmann::ordered_json::parse(R"({
    "firebase": [{"name": "LC_page", "parameters": {"level_no": 4}}],
    "social_app_events": [],
    "engine_stats": [],
    "gameanalytics": [],
    "flurry": [],
    "adjust": [{"name": "abc123", "parameters": {"level": "4"}}]
  })"));
  EXPECT_EQ(firebase.events.size(), 1u);
  EXPECT_EQ(adjust.events.size(), 1u);

  // With LC_page already listed, this makes kReceivedKept + 6 events, so the six oldest must go.
  // The last one has index kReceivedKept + 4.
  for (std::size_t i = 0; i < Services::kReceivedKept + 5; ++i) {
    Services::Record(Service::Firebase, {.name = "e" + std::to_string(i)});
  }
  const auto kept = Services::Received()["firebase"];
  ASSERT_EQ(kept.size(), Services::kReceivedKept);
  EXPECT_EQ(kept.back()["name"], "e" + std::to_string(Services::kReceivedKept + 4));
}

TEST_F(ServicesTest, LocalClientsQueueInTheDataFolderAndTakeTheCollectorFromSettings) {
  testing_support::TempDir dir;
  // Set before FromSettings is called, because the queue folder is derived from this path.
  engine::Device::SetPersistentDataPath(dir.path().string());
  auto store = engine::SettingsStore::OpenInMemory();
  engine::Settings::Use(store.get());

  EXPECT_TRUE(LocalClients::FromSettings().collectorUrl.empty());
  engine::Settings::SetString(LocalClients::STATISTICS_COLLECTOR, "http://127.0.0.1:9/collect");
  const auto options = LocalClients::FromSettings();
  EXPECT_EQ(options.collectorUrl, "http://127.0.0.1:9/collect");
  EXPECT_EQ(options.folder, dir.path() / "stats");
  {
    // Only the folder is passed on, so these clients have no collector and just queue.
    LocalClients clients({.folder = options.folder});
    for (Service service : engine::statistics::kAllServices) {
      EXPECT_EQ(Services::current(service), &clients.client(service));
    }
    Services::Record(Service::GameAnalytics, {.name = "levelup_page", .value = 5.0f});
    EXPECT_EQ(clients.client(Service::GameAnalytics).file(), dir.path() / "stats" / "gameanalytics.jsonl");
    EXPECT_TRUE(std::filesystem::exists(clients.client(Service::GameAnalytics).file()));
  }
  // Destroying LocalClients must empty its slots, or they would point at clients that no longer
  // exist.
  EXPECT_EQ(Services::current(Service::Firebase), nullptr);
  // Detached while the store still exists, since Settings was given only a plain pointer.
  engine::Settings::Use(nullptr);
  engine::Device::Reset();
}

}  // namespace
