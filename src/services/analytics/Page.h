#pragma once

#include <string_view>

/// Pages reported by value; the enumerator's name is the event name.
enum class Page {
  Menu_Page = 0,
  Game_Page = 1,
  LC_page = 2,
  LF_page = 3,
  Pause_To_Home = 4,
  Revive_Clicked = 5,
  Revive_Success = 6,
  KorvaneAd_Clicked = 7,
  None = 8,
};

/// The enumerator's name, "LC_page" for Page::LC_page.
std::string_view PageName(Page page);
