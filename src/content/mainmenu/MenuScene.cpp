#include "content/mainmenu/MenuScene.h"

#include "content/dialogs/ExitGamePageBuilder.h"
#include "content/friends/FriendsPage.h"
#include "content/friends/ProfileBadge.h"
#include "content/mainmenu/MenuBackdrop.h"
#include "content/mainmenu/MenuPages.h"
#include "platform/core/GameObject.h"
#include "run/effects/StackManager.h"

namespace content::mainmenu {

void MenuScene::Build() {
  BuildMenuBackdrop();
  const MenuPages pages = BuildMenuPages();
  friends::BuildFriendsPage(&pages.canvas->transform(), &pages.menuPage->transform());
  friends::BuildProfileBadge(&pages.menuPage->transform());
  // The menu's back-button stack; the exit page closes through it.
  engine::GameObject::Create("StackManager")->AddComponent<StackManager>();
  dialogs::BuildExitGamePage(&pages.canvas->transform());
}

}  // namespace content::mainmenu
