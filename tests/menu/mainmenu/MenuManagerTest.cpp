/*
 * Checks which page the main menu opens on, whether its music plays, and that its wording has
 * entries in the language table. The tests write stored settings first and load the scene
 * afterwards, since the load and its first frames decide the outcome. A test may visit several
 * times; each visit refreshes the fixture's menu pointers.
 */
#include "menu/mainmenu/MenuManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "localisation/UITextObserver.h"
#include "menu/mainmenu/MenuSceneFixture.h"
#include "menu/mainmenu/WelcomeBonusPageAnimation.h"
#include "support/TestSupport.h"

namespace {

using MenuManagerTest = menu_test::MenuSceneTest;

TEST_F(MenuManagerTest, APlayerWhoHasNotFinishedTheTutorialGoesStraightToTheRun) {
  StaticClass::SetTutorialCompleted("false");
  Visit();
  // Visit() copied this null into menu_, so Page() can't be used here and the objects are looked
  // up by name.
  EXPECT_EQ(MenuManager::Instance, nullptr);
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
  // No menu visit is counted on the way through.
  EXPECT_FALSE(engine::Settings::HasKey(StaticClass::InMenuCount));
  EXPECT_FALSE(Shown(engine::GameObject::Find("MenuPage")));
  EXPECT_TRUE(Shown(engine::GameObject::Find("LoadingPage")));

  sim_.Seconds(1.0f);
  EXPECT_EQ(ActiveScene(), "GamePlayScene");
}

TEST_F(MenuManagerTest, TheMenuMusicFollowsTheStoredSoundChoice) {
  const struct {
    std::optional<std::string> stored;
    bool musicOn;
    std::string storedAfter;
  } cases[] = {
      {"true", true, "true"},
      {"false", false, "false"},
      // Nothing stored: sound counts as on from now, and the music plays as the scene made it.
      {std::nullopt, true, "true"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("absent"));
    if (c.stored) {
      engine::Settings::SetString(StaticClass::SoundStatus, *c.stored);
    } else {
      // Removes what the previous case left behind, so that the key is really absent.
      engine::Settings::DeleteKey(StaticClass::SoundStatus);
    }
    Visit();
    EXPECT_EQ(menu_->soundManager->activeSelf(), c.musicOn);
    EXPECT_EQ(engine::Settings::GetString(StaticClass::SoundStatus), c.storedAfter);
  }
}

TEST_F(MenuManagerTest, TheFirstVisitOpensTheWelcomeBonusThenTheMenuPageAlone) {
  Visit();
  EXPECT_TRUE(Shown(Page(5)));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown(Page(i))) << "page " << i;

  // The claimed flag is the only setting changed between the two visits, so it alone moves the
  // opening page from 5 to 0.
  engine::Settings::SetInt(WelcomeBonusPageAnimation::kClaimedKey, 1);
  Visit();
  EXPECT_TRUE(Shown(Page(0)));
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(Shown(Page(i))) << "page " << i;
  EXPECT_TRUE(Shown(menu_->soundManager));
  EXPECT_FALSE(Shown(menu_->loadingPage));
}

// Walks the node and its children depth first. The set keeps a key once, however many labels share
// it.
void CollectKeys(const engine::Transform& node, std::set<std::string>& keys) {
  if (auto* observer = node.gameObject().GetComponent<UITextObserver>()) keys.insert(observer->key);
  for (const engine::Transform* child : node.children()) CollectKeys(*child, keys);
}

TEST_F(MenuManagerTest, EveryWordingOnTheMenuPagesIsInTheLanguageTable) {
  std::set<std::string> table;
  std::ifstream file(testing_support::AssetsDir() / "MultiLanguageData.txt");
  // The key is the text before the first tab; a line without a tab goes in whole, because substr
  // then runs to the end.
  for (std::string line; std::getline(file, line);) table.insert(line.substr(0, line.find('\t')));
  // A file that fails to open gives an empty table, and stopping here reports that once instead of
  // once per key.
  ASSERT_GT(table.size(), 100u);

  Visit();
  std::set<std::string> keys;
  CollectKeys(menu_->transform(), keys);
  // Without this floor, a walk that found no labels would let the loop below pass without checking
  // anything.
  EXPECT_GT(keys.size(), 20u);
  for (const std::string& key : keys) EXPECT_TRUE(table.count(key)) << key;
}

}  // namespace
