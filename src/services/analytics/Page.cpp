/*
 * Maps each page to its event name; the views point at string literals, so they stay valid for the
 * whole run.
 */
#include "services/analytics/Page.h"

std::string_view PageName(Page page) {
  switch (page) {
    case Page::Menu_Page: return "Menu_Page";
    case Page::Game_Page: return "Game_Page";
    case Page::LC_page: return "LC_page";
    case Page::LF_page: return "LF_page";
    case Page::Pause_To_Home: return "Pause_To_Home";
    case Page::Revive_Clicked: return "Revive_Clicked";
    case Page::Revive_Success: return "Revive_Success";
    case Page::KorvaneAd_Clicked: return "KorvaneAd_Clicked";
    case Page::None: return "None";
  }
  // Reached only by a value outside the enumerators, such as static_cast<Page>(9).
  return "None";
}
