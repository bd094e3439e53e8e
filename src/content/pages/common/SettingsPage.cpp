#include "content/pages/common/SettingsPage.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/pages/Widgets.h"
#include "content/pages/common/LanguagePage.h"
#include "localisation/LanguageSelection.h"
#include "menu/animation/PageTweening.h"
#include "menu/settings/SettingsPageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace content {

using namespace widgets;

namespace {

using engine::GameObject;
using engine::Transform;

/// A row of the panel: a label on the left and a switch on the right; returns the switch.
engine::Image* SwitchRow(Transform* panel, const std::string& handler, float y, const Words& title,
                         std::function<void()> onClick) {
  Label(panel, handler + "Title", {.offset = {-120.0f, y}, .size = {300.0f, 60.0f}}, title);
  GameObject* toggle = ButtonWith(panel, handler, {.offset = {140.0f, y}, .size = {130.0f, 60.0f}}, kGrey, {},
                                  std::move(onClick));
  return toggle->GetComponent<engine::Image>();
}

}  // namespace

SettingsPage BuildSettingsPage(Transform* parent) {
  SettingsPage built;
  GameObject* panel = nullptr;
  built.page = PanelPage(parent, "SettingsPage", {760.0f, 680.0f}, {.key = "Settings", .size = 44.0f}, &panel);
  SettingsPageHandler* handler = built.page->AddComponent<SettingsPageHandler>();
  built.handler = handler;
  Transform* body = &panel->transform();

  handler->mAudio = SwitchRow(body, "ButtonAudioClick", 205.0f, {.key = "Sound", .size = 34.0f},
                              [handler] { handler->ButtonAudioClick(); });
  handler->mVibration = SwitchRow(body, "ButtonVibrationClick", 130.0f, {.key = "Vibration", .size = 34.0f},
                                  [handler] { handler->ButtonVibrationClick(); });

  struct Link {
    const char* handler;
    const char* key;
    float x;
    float y;
    void (SettingsPageHandler::*click)();
  };
  const Link links[] = {
      {"ButtonLanguageSelectionClick", "Language", -170.0f, 45.0f, &SettingsPageHandler::ButtonLanguageSelectionClick},
      {"ButtonFacebookClick", "Share", 170.0f, 45.0f, &SettingsPageHandler::ButtonFacebookClick},
      {"ButtonWebsiteClick", "Website", -170.0f, -40.0f, &SettingsPageHandler::ButtonWebsiteClick},
      {"ButtonTermsofUseClick", "Terms of Use", 170.0f, -40.0f, &SettingsPageHandler::ButtonTermsofUseClick},
      {"ButtonPrivacyPolicyClick", "Privacy Policy", -170.0f, -125.0f, &SettingsPageHandler::ButtonPrivacyPolicyClick},
      {"ButtonPromoCodeClick", "Promo Code", 170.0f, -125.0f, &SettingsPageHandler::ButtonPromoCodeClick},
      {"ButtonCloseClick", "Close", 0.0f, -225.0f, &SettingsPageHandler::ButtonCloseClick},
  };
  for (const Link& link : links) {
    const bool close = std::string(link.handler) == "ButtonCloseClick";
    ButtonWith(body, link.handler, {.offset = {link.x, link.y}, .size = {300.0f, 66.0f}}, close ? kRed : kBlue,
               {.key = link.key, .size = 28.0f}, [handler, click = link.click] { (handler->*click)(); });
  }

  built.languagePage = BuildLanguagePage(&built.page->transform(), &built.languageSelection);
  handler->mLanguagePopup = built.languagePage;

  auto* tweening = built.page->AddComponent<PageTweening>();
  tweening->allUI = {panel};
  tweening->tweenTime = 0.3f;
  tweening->easeTypeIn = PageTweening::EaseType::easeOutBack;
  tweening->easeTypeOut = PageTweening::EaseType::easeInBack;
  return built;
}

}  // namespace content
