/*
 * Connects the settings page's controls to the stored choices. A click handler for a switch
 * changes the stored value and then calls ShowSwitches, which redraws the page from storage, so
 * the page keeps no copy of the state. Slider handlers do the same through ShowVolumes. The other
 * buttons open the language page, web pages, a share or the promotion dialog, or return to the
 * menu page.
 */
#include "menu/settings/SettingsPageHandler.h"

#include <cmath>
#include <string>

#include "localisation/LanguageHandler.h"
#include "outcome/PopupsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/hub/PluginManager.h"
#include "services/native/NativeShare.h"
#include "state/AccessibilityOptions.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

bool VibrationOn() { return StoredFlag::IsTrue(StaticClass::VibrationStatus()); }

// Rounds to the nearest percent: 0.456 becomes 46, where a plain cast would cut it to 45.
int Percent(float value) { return static_cast<int>(std::lround(value * 100.0f)); }

void ShowVolume(engine::Slider* slider, engine::Text* label, int percent) {
  // Set without notifying, because the change handlers themselves end in ShowVolumes and would
  // otherwise be called again from here.
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(percent) / 100.0f);
  if (label) label->SetText(std::to_string(percent) + " %");
}

}  // namespace

void SettingsPageHandler::OnEnable() {
  ShowSwitches();
  // Closes a language page left open from the last visit, so the settings open on their own
  // controls.
  if (mLanguagePopup) mLanguagePopup->SetActive(false);
}

void SettingsPageHandler::ButtonAudioClick() {
  StaticClass::ToggleSoundStatus();
  ShowSwitches();
}

void SettingsPageHandler::ButtonVibrationClick() {
  // The choice is stored as text, so the negated bool goes through StoredFlag, matching how
  // VibrationOn reads it.
  StaticClass::SetVibrationStatus(StoredFlag::Text(!VibrationOn()));
  ShowSwitches();
}

void SettingsPageHandler::ButtonLanguageSelectionClick() {
  if (mLanguagePopup) mLanguagePopup->SetActive(true);
}

void SettingsPageHandler::ButtonWebsiteClick() { engine::Device::OpenURL(mWebsiteRoot); }

void SettingsPageHandler::ButtonFacebookClick() {
  if (PluginManager::Instance) PluginManager::Instance->NativeShare(::NativeShare::FACEBOOK);
}

// The path brings its own slash, so mWebsiteRoot must not end in one.
void SettingsPageHandler::ButtonTermsofUseClick() { engine::Device::OpenURL(mWebsiteRoot + "/userlicenseagreement.html"); }

void SettingsPageHandler::ButtonPrivacyPolicyClick() { engine::Device::OpenURL(mWebsiteRoot + "/privacypolicy.html"); }

void SettingsPageHandler::ButtonPromoCodeClick() {
  if (!PluginManager::Instance) return;
  PluginManager::Instance->ShowPromoPage(LanguageHandler::GetCurrentLanguageText("Enter PromoCode"),
                                         LanguageHandler::GetCurrentLanguageText("Apply"),
                                         LanguageHandler::GetCurrentLanguageText("Cancel"));
}

void SettingsPageHandler::ButtonCloseClick() {
  // Both pages are reached through PopupsHandler; without it the click leaves the settings open
  // rather than closing them with no menu to return to.
  PopupsHandler* pages = PopupsHandler::Instance;
  if (!pages) return;
  if (pages->settingsPage) pages->settingsPage->SetActive(false);
  if (pages->menuPage) pages->menuPage->SetActive(true);
}

void SettingsPageHandler::MusicVolumeChanged(float value) {
  // Compares whole percents, so small movements during a drag write nothing: with 46 stored, 0.463
  // is skipped and 0.47 stores 47. The redraw below runs either way and snaps the slider to the
  // stored percent.
  if (Percent(value) != AccessibilityOptions::MusicVolume()) AccessibilityOptions::SetMusicVolume(Percent(value));
  ShowVolumes();
}

void SettingsPageHandler::EffectsVolumeChanged(float value) {
  if (Percent(value) != AccessibilityOptions::EffectsVolume()) AccessibilityOptions::SetEffectsVolume(Percent(value));
  ShowVolumes();
}

void SettingsPageHandler::ButtonReducedMotionClick() {
  AccessibilityOptions::SetReducedMotion(!AccessibilityOptions::ReducedMotion());
  ShowSwitches();
}

void SettingsPageHandler::ButtonHighContrastClick() {
  AccessibilityOptions::SetHighContrast(!AccessibilityOptions::HighContrast());
  ShowSwitches();
}

void SettingsPageHandler::ButtonLargerTextClick() {
  AccessibilityOptions::SetLargerText(!AccessibilityOptions::LargerText());
  ShowSwitches();
}

// Redraws every switch and both volumes, whichever one changed, so a new switch needs a line here
// to show its stored state.
void SettingsPageHandler::ShowSwitches() {
  ShowSwitch(mAudio, StaticClass::SoundOn());
  ShowSwitch(mVibration, VibrationOn());
  ShowSwitch(mReducedMotion, AccessibilityOptions::ReducedMotion());
  ShowSwitch(mHighContrast, AccessibilityOptions::HighContrast());
  ShowSwitch(mLargerText, AccessibilityOptions::LargerText());
  ShowVolumes();
}

void SettingsPageHandler::ShowVolumes() {
  ShowVolume(mMusicVolume, mMusicVolumeText, AccessibilityOptions::MusicVolume());
  ShowVolume(mEffectsVolume, mEffectsVolumeText, AccessibilityOptions::EffectsVolume());
}

void SettingsPageHandler::ShowSwitch(engine::Image* image, bool on) const {
  if (!image) return;
  const std::string& sprite = on ? mActiveSprite : mDeActiveSprite;
  if (!sprite.empty()) image->SetSprite(sprite);
  // The colour is applied even when the sprite name is empty and the picture stays as it was.
  image->SetColor(on ? mActiveColor : mDeActiveColor);
}
