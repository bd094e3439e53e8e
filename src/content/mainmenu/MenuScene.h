#pragma once

namespace content::mainmenu {

/// The main menu scene: the station backdrop, the menu page and the pages it opens.
struct MenuScene {
  static constexpr const char* kName = "MenuScene";
  static constexpr int kBuildIndex = 2;
  static void Build();
};

}  // namespace content::mainmenu
