#include "services/dialogs/ExitGamePage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/SceneSet.h"
#include "menu/mainmenu/WelcomeBonusPageAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/StackManager.h"
#include "services/hub/PluginManager.h"
#include "services/native/NativeBridgeFixture.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "state/GameDataHandler.h"
#include "support/TestSupport.h"

namespace {

/// The main menu as the game builds it, with the hub and the bridge online and the back
/// button at top level set to the hub's exit page.
class ExitGamePageTest : public native_test::NativeBridgeTest {
 protected:
  void SetUp() override {
    content::InstallSystems(steps().engine());
    content::RegisterScenes(steps().engine());
    engine::Settings::SetInt("DOB_popup", 1);
    engine::Settings::SetString("HelpCompleted", "true");
    // The menu opens on its own page, with no page over it whose entry the back key would take.
    engine::Settings::SetInt(WelcomeBonusPageAnimation::kClaimedKey, 1);
    StartBridge();
  }

  void OpenMenu() {
    ASSERT_TRUE(steps().engine().LoadScene("MenuScene"));
    steps().Frames(2);
    // Start-up is over by now; it would have replaced the configuration and the connectivity.
    hub->isInternetAvailable = true;
    BaseData base;
    base.exitPageAdType = 2;
    base.ExitGame.gamePackage = "com.korvane.citybus";
    Configure(base);
    native->calls.clear();
  }

  bool Press(const std::string& name) { return steps().engine().GetSystem<engine::UiEventSystem>()->Click(name); }
  bool PageShown() const { return ExitGamePage::Instance && ExitGamePage::Instance->gameObject().activeInHierarchy(); }
  std::vector<std::shared_ptr<engine::CallMethod>>& Entries() const { return engine::StackManager::Current()->pages; }
};

TEST_F(ExitGamePageTest, BackOpensThePageAndBackAgainClosesIt) {
  OpenMenu();
  ASSERT_NE(engine::StackManager::Current(), nullptr);
  ASSERT_TRUE(Entries().empty());

  PressBack();
  EXPECT_TRUE(PageShown());
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries().back(), ExitGamePage::Instance->callMethod);

  PressBack();
  EXPECT_FALSE(PageShown());
  EXPECT_TRUE(Entries().empty());
  // Neither the native exit dialog nor a quit: the page was the way out.
  EXPECT_TRUE(native->CallsOf("showAlertDialog").empty());
  EXPECT_EQ(quits, 0);
}

TEST_F(ExitGamePageTest, CancelRemovesExactlyOneEntry) {
  OpenMenu();
  auto other = std::make_shared<engine::CallMethod>();
  Entries().push_back(other);

  hub->ExitPage();
  ASSERT_TRUE(PageShown());
  // Shown again while its own entry is on top: no second entry.
  ExitGamePage::Instance->gameObject().SetActive(false);
  hub->ExitPage();
  ASSERT_EQ(Entries().size(), 2u);

  ASSERT_TRUE(Press("ExitGame_Cancel_Click"));
  EXPECT_FALSE(PageShown());
  EXPECT_EQ(Entries(), std::vector<std::shared_ptr<engine::CallMethod>>{other});
}

TEST_F(ExitGamePageTest, SideIconGoesWithThePageAndComesBackOnCancel) {
  OpenMenu();
  engine::GameObject* record = engine::GameObject::Create("GameData");
  record->SetActive(false);  // kept in memory, away from the game-data file
  auto* data = record->AddComponent<GameDataHandler>();
  data->InitGameData();
  data->GameData->miniMoregames = std::vector<std::string>{"com.korvane.citybus"};
  engine::GameObject* panel = engine::GameObject::Create("SideIconPanel");
  engine::GameObject* icon = engine::GameObject::Create("SideIcon", &panel->transform());
  auto* sideIcon = panel->AddComponent<SliderMenuAdHandler>();
  sideIcon->SliderMenuAdIcon = icon->AddComponent<engine::Image>();
  sideIcon->ShowMenuAdIcon();
  ASSERT_TRUE(icon->activeInHierarchy());

  PressBack();
  ASSERT_TRUE(PageShown());
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_FALSE(panel->activeSelf());

  ASSERT_TRUE(Press("ExitGame_Cancel_Click"));
  EXPECT_TRUE(icon->activeInHierarchy());
}

TEST_F(ExitGamePageTest, PictureOpensTheAdvertisedGameAndQuitQuits) {
  OpenMenu();
  hub->ExitPage();
  ASSERT_TRUE(Press("ExitGame_Picture_Click"));
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.korvane.citybus"});
  EXPECT_EQ(quits, 0);
  ASSERT_TRUE(Press("ExitGame_Quit_Click"));
  EXPECT_EQ(quits, 1);
}

TEST_F(ExitGamePageTest, PictureIsTheDownloadedOneWhenItExists) {
  testing_support::TempDir downloads;
  const std::string picture = downloads / "exit_game.jpg";
  std::ofstream(picture) << "picture";
  struct Case {
    const char* name;
    std::string file;
    std::string sprite;
  };
  const Case cases[] = {
      {"downloaded", picture, picture},
      {"download failed", downloads / "missing.jpg", ""},
      {"not downloaded yet", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub->gameExitTexture = c.file;
    OpenMenu();
    hub->ExitPage();
    steps().Frames(1);
    EXPECT_EQ(ExitGamePage::Instance->exitTexture->sprite(), c.sprite);
  }
}

}  // namespace
