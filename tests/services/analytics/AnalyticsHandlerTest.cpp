/*
 * Sends page events through AnalyticsHandler_Korvane and checks what each statistics service
 * receives. Make puts the dispatcher and the chosen forwarders on one object and steps a frame;
 * SetReachedPage then passes the event, with or without a level, to the forwarders present, and
 * RecordingServices catches what they send. Adjust differs from the rest: it takes just the names
 * found in its token table and receives the token in place of the name. Recorders keep their
 * events until ClearEvents, so tests that loop over cases clear them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "RecordingStatistics.h"
#include "platform/core/Engine.h"
#include "platform/settings/RecordingLog.h"
#include "services/analytics/AdjustHandler_Korvane.h"
#include "services/analytics/AnalyticsHandler_Korvane.h"
#include "services/analytics/EngineStatsHandler_Korvane.h"
#include "services/analytics/FirebaseHandler_Korvane.h"
#include "services/analytics/FlurryHandler_Korvane.h"
#include "services/analytics/GameAnalyticsHandler_Korvane.h"
#include "services/analytics/SocialEventsHandler_Korvane.h"
#include "platform/device/AssetPath.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::statistics::Event;
using engine::statistics::Service;
using Json = nlohmann::ordered_json;

// Every service but Adjust, which only takes the events its token table lists.
constexpr Service kEveryEventServices[] = {Service::Firebase, Service::SocialAppEvents, Service::EngineStats,
                                           Service::GameAnalytics, Service::Flurry};

/// Which forwarders sit beside the dispatcher.
struct Parts {
  // Every part is on by default; a test switches parts off by naming them, or gives all six values
  // in this order.
  bool firebase = true, social = true, engineStats = true, gameAnalytics = true, flurry = true, adjust = true;
};

class AnalyticsFanOut : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reads socialReady at each call instead of copying it, so a test can change the answer
    // halfway.
    SocialEventsHandler_Korvane::SdkInitialized = [this] { return socialReady; };
    std::ifstream file(engine::AssetPath(AdjustTokens::kPackagedFile));
    // Parsed here without going through AdjustTokens, so the expected tokens do not come from the
    // code under test.
    tokens = nlohmann::json::parse(file);
  }
  // The hook is static and captures this fixture, so it must be gone before the fixture is
  // destroyed.
  void TearDown() override { SocialEventsHandler_Korvane::SdkInitialized = nullptr; }

  /// The dispatcher and the chosen forwarders on one object, past their first frame.
  AnalyticsHandler_Korvane* Make(Parts parts = {}) {
    GameObject* object = GameObject::Create("Analytics");
    auto* dispatcher = object->AddComponent<AnalyticsHandler_Korvane>();
    if (parts.firebase) object->AddComponent<FirebaseHandler_Korvane>();
    if (parts.social) object->AddComponent<SocialEventsHandler_Korvane>();
    if (parts.engineStats) object->AddComponent<EngineStatsHandler_Korvane>();
    if (parts.gameAnalytics) object->AddComponent<GameAnalyticsHandler_Korvane>();
    // The key is set after AddComponent has returned but before the first frame, and the recorded
    // start contains it, so the handler must not start its service while it is being added. The
    // same holds for AppToken below.
    if (parts.flurry) object->AddComponent<FlurryHandler_Korvane>()->APIKey = "flurry-test-key";
    if (parts.adjust) object->AddComponent<AdjustHandler_Korvane>()->AppToken = "adjust-test-app";
    run.Frames(1);
    return dispatcher;
  }

  // The call to at() throws for a name missing from the packaged file, which fails the test
  // instead of comparing with an empty token.
  std::string Token(const std::string& name) const { return tokens.at(name).get<std::string>(); }
  std::vector<Event>& Events(Service service) { return services[service].events; }
  void ClearEvents() {
    for (Service service : engine::statistics::kAllServices) Events(service).clear();
  }

  bool socialReady = true;
  nlohmann::json tokens;
  // Declared before run so that it is destroyed after the engine; the recorders are then still
  // alive while the engine goes down.
  RecordingServices services;
  testing_support::SteppedEngine run;
};

TEST_F(AnalyticsFanOut, AnEventReachesEveryServiceInItsOwnShape) {
  AnalyticsHandler_Korvane* analytics = Make();
  RecordingLog log;
  analytics->SetReachedPage("LC_page_home");

  // Comparing whole lists also shows that one call gives exactly one event per service. The social
  // network gets a value of 1.0 even though no level was passed.
  EXPECT_EQ(Events(Service::Firebase), (std::vector<Event>{{.name = "LC_page_home"}}));
  EXPECT_EQ(Events(Service::SocialAppEvents), (std::vector<Event>{{.name = "LC_page_home", .value = 1.0}}));
  EXPECT_EQ(Events(Service::EngineStats), (std::vector<Event>{{.name = "LC_page_home"}}));
  EXPECT_EQ(Events(Service::GameAnalytics), (std::vector<Event>{{.name = "LC_page_home"}}));
  EXPECT_EQ(Events(Service::Flurry), (std::vector<Event>{{.name = "LC_page_home"}}));
  EXPECT_EQ(Events(Service::Adjust), (std::vector<Event>{{.name = Token("LC_page_home")}}));
  // The log line is the token with "called" joined on directly, without a space.
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), Token("LC_page_home") + "called"), log.lines.end());
}

TEST_F(AnalyticsFanOut, ALevelTravelsAsEachServiceExpectsIt) {
  AnalyticsHandler_Korvane* analytics = Make();
  analytics->SetReachedPage("LC_page", 7);

  // The same 7 goes out in different shapes: Firebase has the fixed key level_no, GameAnalytics
  // puts it in the event value, Adjust gets the text "7" under level, Flurry gets that text under
  // the event name, and the other two use the event name as key with the number itself.
  EXPECT_EQ(Events(Service::Firebase), (std::vector<Event>{{.name = "LC_page", .parameters = {{"level_no", 7}}}}));
  // Needed besides the comparison above, because nlohmann json counts 7 and 7.0 as equal.
  EXPECT_TRUE(Events(Service::Firebase)[0].parameters["level_no"].is_number_integer());
  EXPECT_EQ(Events(Service::SocialAppEvents),
            (std::vector<Event>{{.name = "LC_page", .parameters = {{"LC_page", 7}}, .value = 1.0}}));
  EXPECT_EQ(Events(Service::EngineStats), (std::vector<Event>{{.name = "LC_page", .parameters = {{"LC_page", 7}}}}));
  EXPECT_EQ(Events(Service::GameAnalytics), (std::vector<Event>{{.name = "LC_page", .value = 7.0}}));
  EXPECT_EQ(Events(Service::Flurry), (std::vector<Event>{{.name = "LC_page", .parameters = {{"LC_page", "7"}}}}));
  EXPECT_EQ(Events(Service::Adjust), (std::vector<Event>{{.name = Token("LC_page"), .parameters = {{"level", "7"}}}}));
}

TEST_F(AnalyticsFanOut, APageValueReportsItsEnumeratorName) {
  struct Case {
    Page page;
    std::optional<int> level;
    const char* name;
    // Whether the token table lists the name, so that Adjust receives the event too.
    bool adjust;
  };
  const Case cases[] = {{Page::LC_page, std::nullopt, "LC_page", true},
                        {Page::Pause_To_Home, std::nullopt, "Pause_To_Home", false},
                        {Page::LF_page, 12, "LF_page", true},
                        {Page::KorvaneAd_Clicked, 2, "KorvaneAd_Clicked", false}};
  AnalyticsHandler_Korvane* analytics = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the events of the previous case would still be there and the size checks below
    // would fail from the second case on.
    ClearEvents();
    if (c.level) {
      analytics->SetReachedPage(c.page, *c.level);
    } else {
      analytics->SetReachedPage(c.page);
    }
    for (Service service : kEveryEventServices) {
      ASSERT_EQ(Events(service).size(), 1u);
      EXPECT_EQ(Events(service)[0].name, c.name);
    }
    ASSERT_EQ(Events(Service::Adjust).size(), c.adjust ? 1u : 0u);
    if (c.adjust) {
      EXPECT_EQ(Events(Service::Adjust)[0].name, Token(c.name));
    }
    if (c.level) {
      EXPECT_EQ(Events(Service::Firebase)[0].parameters["level_no"], *c.level);
    }
  }
}

TEST_F(AnalyticsFanOut, OnlyListedNamesReachAdjust) {
  struct Case {
    std::string name;
    std::optional<int> level;
    bool adjust;
  };
  // L_5 is in the table and L_6 is not, so a name put together at run time has to match whole, not
  // by its prefix. A level does not change the outcome: LF_page_retry stays unlisted with one, and
  // upgrade_page stays listed.
  const Case cases[] = {{"LF_page_L_" + std::to_string(5), std::nullopt, true},
                        {"LF_page_L_" + std::to_string(6), std::nullopt, false},
                        {"LC_page_3xreward", std::nullopt, false},
                        {"menu_page_play", std::nullopt, true},
                        {"LF_page_retry", 2, false},
                        {"upgrade_page", 4, true}};
  AnalyticsHandler_Korvane* analytics = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearEvents();
    if (c.level) {
      analytics->SetReachedPage(c.name, *c.level);
    } else {
      analytics->SetReachedPage(c.name);
    }
    for (Service service : kEveryEventServices) {
      ASSERT_EQ(Events(service).size(), 1u);
      EXPECT_EQ(Events(service)[0].name, c.name);
    }
    EXPECT_EQ(Events(Service::Adjust).size(), c.adjust ? 1u : 0u);
  }
}

TEST_F(AnalyticsFanOut, AbsentPartsAreSkippedQuietly) {
  RecordingLog log;
  // Six false values leave the dispatcher on its own, and neither the text nor the Page overload
  // may fail for want of a forwarder.
  AnalyticsHandler_Korvane* alone = Make({false, false, false, false, false, false});
  alone->SetReachedPage("menu_page");
  alone->SetReachedPage(Page::Menu_Page, 3);
  for (Service service : engine::statistics::kAllServices) EXPECT_TRUE(Events(service).empty());
  // The object is gone after the next frame, and Instance must then be null instead of pointing at
  // the destroyed dispatcher, before the second Make adds a new one.
  engine::Destroy(&alone->gameObject());
  run.Frames(1);
  EXPECT_EQ(AnalyticsHandler_Korvane::Instance, nullptr);
  EXPECT_EQ(FirebaseHandler_Korvane::Instance, nullptr);

  // Leaves Firebase and Adjust on, so an absent forwarder must not stop the event from reaching
  // the others.
  AnalyticsHandler_Korvane* some =
      Make({.social = false, .engineStats = false, .gameAnalytics = false, .flurry = false});
  some->SetReachedPage("menu_page");
  EXPECT_EQ(Events(Service::Firebase).size(), 1u);
  EXPECT_EQ(Events(Service::Adjust).size(), 1u);
  EXPECT_TRUE(Events(Service::Flurry).empty());
  // The log has listened since the start of the test, so this covers the lone dispatcher as well.
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(AnalyticsFanOut, TheSocialNetworkDropsReportsUntilItsSdkIsInitialised) {
  socialReady = false;
  AnalyticsHandler_Korvane* analytics = Make();
  analytics->SetReachedPage("menu_page");
  analytics->SetReachedPage("menu_page", 2);
  EXPECT_TRUE(Events(Service::SocialAppEvents).empty());
  EXPECT_EQ(Events(Service::Firebase).size(), 2u);

  // The two earlier reports were dropped, not held back: after the next call the count is 1, not
  // 3.
  socialReady = true;
  analytics->SetReachedPage("menu_page");
  EXPECT_EQ(Events(Service::SocialAppEvents).size(), 1u);
}

TEST_F(AnalyticsFanOut, ServicesStartWithTheirSettingsBeforeTheFirstFrame) {
  // Has to be set before Make, since the services are started there.
  services[Service::Firebase].startStatus = "missing play services";
  RecordingLog log;
  Make();

  // A start that fails is logged and counted once; it is not repeated within the frame.
  EXPECT_EQ(services[Service::Firebase].starts.size(), 1u);
  EXPECT_NE(std::find(log.errors.begin(), log.errors.end(),
                      "Could not resolve all Firebase dependencies: missing play services"),
            log.errors.end());
  EXPECT_EQ(services[Service::GameAnalytics].starts.size(), 1u);
  // ordered_json compares objects together with their key order, so the settings must also be
  // written in this sequence.
  EXPECT_EQ(services[Service::Flurry].starts, (std::vector<Json>{Json{{"apiKey", "flurry-test-key"},
                                                                      {"crashReporting", true},
                                                                      {"logging", true},
                                                                      {"logLevel", "verbose"},
                                                                      {"messaging", true}}}));
  EXPECT_EQ(services[Service::Adjust].starts,
            (std::vector<Json>{
                Json{{"appToken", "adjust-test-app"}, {"environment", "production"}, {"logLevel", "suppress"}}}));
  // These two are started elsewhere or need no start.
  EXPECT_TRUE(services[Service::SocialAppEvents].starts.empty());
  EXPECT_TRUE(services[Service::EngineStats].starts.empty());
}

}  // namespace
