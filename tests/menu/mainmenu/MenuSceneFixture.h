#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/SceneSet.h"
#include "menu/mainmenu/MenuManager.h"
#include "menu/mainmenu/MenuPageAnimation.h"
#include "menu/mainmenu/WelcomeBonusPageAnimation.h"
#include "outcome/RunPagesFixture.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"

namespace menu_test {

/// The game's scenes as the app registers them, with the start scene's services (hub, reward
/// router, page events read back from one statistics service) kept across loads, and named
/// presses as the headless driver makes them. Visit() loads the main menu.
class MenuSceneTest : public pages_test::RunPagesTest {
 protected:
  void SetUp() override {
    RunPagesTest::SetUp();
    content::InstallSystems(sim_.engine());
    content::RegisterScenes(sim_.engine());
    MakeServices(false);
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

  std::string ActiveScene() { return sim_.engine().activeScene().name; }

  MenuManager* menu_ = nullptr;
  MenuPageAnimation* page_ = nullptr;
};

}  // namespace menu_test
