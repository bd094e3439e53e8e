/*
 * Builds the settings page: a panel with two columns, a language page over it and an opening
 * tween. One handler on the page serves both columns. Each control's click or value change calls a
 * method of that handler, and the pictures, sliders and percent texts the handler needs are stored
 * in its fields as they are built. The handler is therefore added before the columns, whose
 * callbacks capture it.
 */
#include "content/pages/common/SettingsPage.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/pages/Widgets.h"
#include "content/pages/common/LanguagePage.h"
#include "localisation/LanguageSelection.h"
#include "animation/PageTweening.h"
#include "menu/settings/SettingsPageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using namespace widgets;

namespace {

using engine::GameObject;
using engine::Transform;

/// A row of the panel: a label on the left and a switch on the right; returns the switch.
engine::Image* SwitchRow(Transform* panel, const std::string& handler, float y, const Words& title,
                         std::function<void()> onClick, float labelX = -120.0f, float labelWidth = 300.0f) {
  // With the default arguments the label covers x -270 to 30 and the switch 75 to 205. A narrower
  // column has to pass its own label position and width.
  Label(panel, handler + "Title", {.offset = {labelX, y}, .size = {labelWidth, 64.0f}}, title);
  GameObject* toggle = ButtonWith(panel, handler, {.offset = {140.0f, y}, .size = {130.0f, 60.0f}}, kGrey, {},
                                  std::move(onClick));
  // The button's own picture is returned, so the handler can change how the switch looks. The
  // button is built without words.
  return toggle->GetComponent<engine::Image>();
}

/// A volume row: its name, a slider and the percentage it stands at.
engine::Slider* VolumeRow(Transform* column, const std::string& name, float y, const std::string& key,
                          engine::Text** percent) {
  // The three parts fill a 480-wide column side by side: the name from x -235 to -45, the slider
  // from -40 to 110 and the percentage from 130 to 240, the column's right edge. The percentage is
  // kept from wrapping, so "100 %" stays on one line. The percent argument is written without a
  // check and must not be null.
  Label(column, name + "Title", {.offset = {-140.0f, y}, .size = {190.0f, 64.0f}},
        {.key = key, .size = 28.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  engine::Slider* slider = SliderBar(column, name, {.offset = {35.0f, y}, .size = {150.0f, 22.0f}}, kGreen);
  *percent = Label(column, name + "Percent", {.offset = {185.0f, y}, .size = {110.0f, 64.0f}},
                   {.text = "100 %", .size = 26.0f, .alignment = engine::Text::Alignment::MiddleRight});
  (*percent)->SetWrap(false);
  return slider;
}

// The options for players who need them, in their own column: music and effects volumes,
// reduced motion, high contrast and larger text.
void BuildOptionsColumn(Transform* column, SettingsPageHandler* handler) {
  // The row writes its percent text straight into the handler's field. The change callback is
  // connected after the slider and the text are both stored, so it can't run before the handler
  // has them.
  handler->mMusicVolume = VolumeRow(column, "MusicVolumeSlider", 205.0f, "Music", &handler->mMusicVolumeText);
  handler->mMusicVolume->onValueChanged().Connect([handler](float v) { handler->MusicVolumeChanged(v); });
  handler->mEffectsVolume = VolumeRow(column, "EffectsVolumeSlider", 130.0f, "Effects", &handler->mEffectsVolumeText);
  handler->mEffectsVolume->onValueChanged().Connect([handler](float v) { handler->EffectsVolumeChanged(v); });
  // One row of the table below. The two member pointers name the handler's field that receives the
  // switch picture and the method its click calls, so a new switch needs one more entry and no new
  // code.
  struct Option {
    const char* handler;
    const char* key;
    float y;
    engine::Image* SettingsPageHandler::*picture;
    void (SettingsPageHandler::*click)();
  };
  const Option options[] = {
      {"ButtonReducedMotionClick", "Reduced Motion", 45.0f, &SettingsPageHandler::mReducedMotion,
       &SettingsPageHandler::ButtonReducedMotionClick},
      {"ButtonHighContrastClick", "High Contrast", -40.0f, &SettingsPageHandler::mHighContrast,
       &SettingsPageHandler::ButtonHighContrastClick},
      {"ButtonLargerTextClick", "Larger Text", -125.0f, &SettingsPageHandler::mLargerText,
       &SettingsPageHandler::ButtonLargerTextClick},
  };
  for (const Option& option : options) {
    // The click pointer is copied into the callback because the table ends with this function. The
    // label is placed at -110 with width 250, so it starts at -235; the default one would start at
    // -270, outside this column's left edge at -240.
    handler->*option.picture =
        SwitchRow(column, option.handler, option.y,
                  {.key = option.key, .size = 28.0f, .alignment = engine::Text::Alignment::MiddleLeft},
                  [handler, click = option.click] { (handler->*click)(); }, -110.0f, 250.0f);
  }
}

}  // namespace

SettingsPage BuildSettingsPage(Transform* parent) {
  SettingsPage built;
  GameObject* panel = nullptr;
  // PanelPage returns the full-screen page and hands back the panel on it through the last
  // argument. The columns go under the panel, the language page under the page.
  built.page = PanelPage(parent, "SettingsPage", {1200.0f, 680.0f}, {.key = "Settings", .size = 44.0f}, &panel);
  SettingsPageHandler* handler = built.page->AddComponent<SettingsPageHandler>();
  built.handler = handler;
  // The switches and links on the left, the options for players who need them on the right.
  Transform* body = &Element(&panel->transform(), "SettingsMain", {.offset = {-270.0f, 0.0f}, .size = {660.0f, 680.0f}})
                         ->transform();
  // Measured from the panel's middle, the left column covers x -600 to 60 and this one 90 to 570,
  // which leaves 30 between them inside the 1200-wide panel.
  BuildOptionsColumn(&Element(&panel->transform(), "SettingsOptions", {.offset = {330.0f, 0.0f}, .size = {480.0f, 680.0f}})
                          ->transform(),
                     handler);

  // These rows use the same heights as the two volume rows, 205 and 130, so both columns line up.
  // The links below do the same with the option switches at 45, -40 and -125.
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
  // Positions count from the middle of the left column, which lies 270 left of the panel's middle.
  // That is why Close has x 270: -270 + 270 = 0.
  const Link links[] = {
      {"ButtonLanguageSelectionClick", "Language", -170.0f, 45.0f, &SettingsPageHandler::ButtonLanguageSelectionClick},
      {"ButtonFacebookClick", "Share", 170.0f, 45.0f, &SettingsPageHandler::ButtonFacebookClick},
      {"ButtonWebsiteClick", "Website", -170.0f, -40.0f, &SettingsPageHandler::ButtonWebsiteClick},
      {"ButtonTermsofUseClick", "Terms of Use", 170.0f, -40.0f, &SettingsPageHandler::ButtonTermsofUseClick},
      {"ButtonPrivacyPolicyClick", "Privacy Policy", -170.0f, -125.0f, &SettingsPageHandler::ButtonPrivacyPolicyClick},
      {"ButtonPromoCodeClick", "Promo Code", 170.0f, -125.0f, &SettingsPageHandler::ButtonPromoCodeClick},
      // Close stands alone under both columns, in the middle of the panel.
      {"ButtonCloseClick", "Close", 270.0f, -225.0f, &SettingsPageHandler::ButtonCloseClick},
  };
  for (const Link& link : links) {
    // The handler name is a plain character pointer, so it is turned into a string to compare the
    // text and not the address.
    const bool close = std::string(link.handler) == "ButtonCloseClick";
    ButtonWith(body, link.handler, {.offset = {link.x, link.y}, .size = {300.0f, 66.0f}}, close ? kRed : kBlue,
               {.key = link.key, .size = 28.0f}, [handler, click = link.click] { (handler->*click)(); });
  }

  // Built after the panel and as its sibling, so it draws over the panel and takes no part in the
  // panel's scaling.
  built.languagePage = BuildLanguagePage(&built.page->transform(), &built.languageSelection);
  handler->mLanguagePopup = built.languagePage;

  auto* tweening = built.page->AddComponent<PageTweening>();
  // Just the panel is tweened; the page around it and the language page are not in the list.
  tweening->allUI = {panel};
  tweening->tweenTime = 0.3f;
  tweening->easeTypeIn = PageTweening::EaseType::easeOutBack;
  tweening->easeTypeOut = PageTweening::EaseType::easeInBack;
  return built;
}

}  // namespace content
