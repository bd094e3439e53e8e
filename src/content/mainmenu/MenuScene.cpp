#include "content/mainmenu/MenuScene.h"

#include "content/mainmenu/MenuBackdrop.h"
#include "content/mainmenu/MenuPages.h"

namespace content::mainmenu {

void MenuScene::Build() {
  BuildMenuBackdrop();
  BuildMenuPages();
}

}  // namespace content::mainmenu
