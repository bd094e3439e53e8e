#include "content/mainmenu/MenuScene.h"

#include "content/dialogs/ExitGamePageBuilder.h"
#include "content/friends/FriendsPage.h"
#include "content/friends/ProfileBadge.h"
#include "content/mainmenu/MenuBackdrop.h"
#include "content/mainmenu/MenuPages.h"
#include "platform/core/GameObject.h"
#include "platform/ui/StackManager.h"

namespace content::mainmenu {

void MenuScene::Build() {
  // The menu's back-button stack, made before the pages that open on it; with none of them
  // open, the back key offers to leave the game.
  engine::GameObject::Create("StackManager")->AddComponent<engine::StackManager>();
  BuildMenuBackdrop();
  const MenuPages pages = BuildMenuPages();
  friends::BuildFriendsPage(&pages.canvas->transform(), &pages.menuPage->transform());
  friends::BuildProfileBadge(&pages.menuPage->transform());
  dialogs::BuildExitGamePage(&pages.canvas->transform());
}

}  // namespace content::mainmenu
