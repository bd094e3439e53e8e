#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/SceneSet.h"
#include "menu/mainmenu/MenuManager.h"
#include "menu/mainmenu/MenuPageAnimation.h"
#include "menu/mainmenu/WelcomeBonusPageAnimation.h"
#include "platform/core/Engine.h"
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
#include "state/StaticClass.h"

namespace menu_test {

/// Keeps the names of the page events that reach it.
class RecordingMenuEvents : public engine::statistics::Client {
 public:
  std::vector<std::string> names;
  std::string Start(const nlohmann::ordered_json&) override { return kAvailable; }
  void Record(const engine::statistics::Event& event) override { names.push_back(event.name); }
};

/// The game's scenes as the app registers them, with the start scene's services (hub, reward
/// router, page events read back from one statistics service) kept across loads, and named
/// presses as the headless driver makes them. Visit() loads the main menu.
class MenuSceneTest : public run_test::RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    content::InstallSystems(sim_.engine());
    content::RegisterScenes(sim_.engine());
    ui_ = sim_.engine().GetSystem<engine::UiEventSystem>();
    engine::statistics::Services::Use(engine::statistics::Service::Firebase, &events_);
    PluginManager::toastSink = [this](const std::string& text) { toasts_.push_back(text); };
    engine::Settings::SetInt("DOB_popup", 1);
    StaticClass::SetTutorialCompleted("true");
    Build([&] {
      engine::GameObject* services = engine::GameObject::Create("Services");
      hub_ = services->AddComponent<PluginManager>();
      router_ = services->AddComponent<BridgeManager_Korvane>();
      services->AddComponent<AnalyticsHandler_Korvane>();
      services->AddComponent<FirebaseHandler_Korvane>();
    });
    sim_.Frames(1);
  }
  void TearDown() override {
    PluginManager::toastSink = nullptr;
    engine::statistics::Services::Use(engine::statistics::Service::Firebase, nullptr);
    engine::statistics::Services::ClearReceived();
    RunSceneTest::TearDown();
  }

  /// Loads the main menu and lets its first frames run.
  void Visit() {
    ASSERT_TRUE(sim_.engine().LoadScene("MenuScene"));
    sim_.Frames(2);
    menu_ = MenuManager::Instance;
    page_ = MenuPageAnimation::Instance;
  }
  /// Loads the main menu of a player who has had the welcome bonus: it opens on the menu page.
  void VisitMenuPage() {
    engine::Settings::SetInt(WelcomeBonusPageAnimation::kClaimedKey, 1);
    Visit();
  }
  /// Page i of the menu manager.
  engine::GameObject* Page(int i) const { return menu_->allPages[static_cast<std::size_t>(i)]; }

  void Press(const std::string& name) { ASSERT_TRUE(ui_->Click(name)) << name; }
  bool Shown(const engine::GameObject* object) const { return object && object->activeInHierarchy(); }
  bool Reported(const std::string& page) const {
    return std::find(events_.names.begin(), events_.names.end(), page) != events_.names.end();
  }
  std::string ActiveScene() { return sim_.engine().activeScene().name; }

  engine::UiEventSystem* ui_ = nullptr;
  RecordingMenuEvents events_;
  std::vector<std::string> toasts_;
  PluginManager* hub_ = nullptr;
  BridgeManager_Korvane* router_ = nullptr;
  MenuManager* menu_ = nullptr;
  MenuPageAnimation* page_ = nullptr;
};

}  // namespace menu_test
