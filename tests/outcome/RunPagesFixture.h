#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/pages/GamePlayPages.h"
#include "outcome/PopupsHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/statistics/Client.h"
#include "platform/statistics/Services.h"
#include "platform/ui/UiEventSystem.h"
#include "run/effects/RunSceneFixture.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/analytics/AnalyticsHandler_Korvane.h"
#include "services/analytics/FirebaseHandler_Korvane.h"
#include "services/hub/PluginManager.h"
#include "social/playgames/RecordingPlayGamesClient.h"
#include "state/StaticClass.h"

namespace pages_test {

/// Keeps the names of the page events that reach it.
class RecordingPageEvents : public engine::statistics::Client {
 public:
  std::vector<std::string> names;
  std::string Start(const nlohmann::ordered_json&) override { return kAvailable; }
  void Record(const engine::statistics::Event& event) override { names.push_back(event.name); }
};

/// The run scene's pages as the content builds them, a run manager holding its share, and
/// optionally the service hub with the reward router and the page-event fan-out (page events
/// are read back from one statistics service). Named presses go through the UI as the
/// headless driver makes them.
class RunPagesTest : public run_test::RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    ui_ = &sim_.engine().AddSystem<engine::UiEventSystem>();
    engine::statistics::Services::Use(engine::statistics::Service::Firebase, &events_);
    engine::PlayGamesClient::Use(&playGames_);
    PluginManager::toastSink = [this](const std::string& text) { toasts_.push_back(text); };
    engine::Settings::SetInt("DOB_popup", 1);
    StaticClass::SetTutorialCompleted("true");
  }
  void TearDown() override {
    PluginManager::toastSink = nullptr;
    engine::PlayGamesClient::Use(nullptr);
    engine::statistics::Services::Use(engine::statistics::Service::Firebase, nullptr);
    engine::statistics::Services::ClearReceived();
    RunSceneTest::TearDown();
  }

  /// The start scene's share: hub, reward router and page events.
  void MakeServices(bool online) {
    Build([&] {
      engine::GameObject* services = engine::GameObject::Create("Services");
      hub_ = services->AddComponent<PluginManager>();
      router_ = services->AddComponent<BridgeManager_Korvane>();
      services->AddComponent<AnalyticsHandler_Korvane>();
      services->AddComponent<FirebaseHandler_Korvane>();
    });
    hub_->isInternetAvailable = online;
    sim_.Frames(1);
  }

  engine::AudioSource* Sound(const std::string& name, float length = 0.2f) {
    auto* source = engine::GameObject::Create(name, &run_->transform())->AddComponent<engine::AudioSource>();
    source->SetClip({.name = name, .length = length});
    return source;
  }

  void MakeScene() {
    run_ = MakeRunManager();
    Build([&] { pages_ = content::BuildGamePlayPages(); });
    run_->loadingPage = pages_.loadingPage;
    run_->boosterUI = pages_.boosterUI;
    run_->magnetUI = pages_.magnetUI;
    run_->gamePlayBgsound = Sound("Music", 60.0f);
    run_->starFillSound = Sound("StarFill");
    run_->timerSound = Sound("Timer");
    run_->boosterSound = Sound("Booster");
    run_->highScoreSound = Sound("HighScore");
    run_->starSound1 = {.name = "star1", .length = 0.2f};
    run_->starSound2 = {.name = "star2", .length = 0.2f};
    run_->starSound3 = {.name = "star3", .length = 0.2f};
    sim_.Frames(1);
    handler_ = pages_.popupsHandler;
  }

  /// Presses the first shown control of this name; fails the test when nothing acted.
  void Press(const std::string& name) { ASSERT_TRUE(ui_->Click(name)) << name; }
  bool Shown(const engine::GameObject* object) const { return object && object->activeInHierarchy(); }
  bool Reported(const std::string& page) const {
    return std::find(events_.names.begin(), events_.names.end(), page) != events_.names.end();
  }
  /// Names of the clips played, in order.
  std::vector<std::string> ClipsPlayed() const {
    std::vector<std::string> clips;
    for (const auto& play : audio_->plays()) clips.push_back(play.clip);
    return clips;
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& play : audio_->plays()) n += play.clip == clip ? 1 : 0;
    return n;
  }

  engine::UiEventSystem* ui_ = nullptr;
  RecordingPageEvents events_;
  RecordingPlayGamesClient playGames_;
  std::vector<std::string> toasts_;
  PluginManager* hub_ = nullptr;
  BridgeManager_Korvane* router_ = nullptr;
  GamePlayManager* run_ = nullptr;
  content::GamePlayPages pages_;
  PopupsHandler* handler_ = nullptr;
};

}  // namespace pages_test
