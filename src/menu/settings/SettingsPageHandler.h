#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// The run scene's settings page: sound and vibration switches, the language page, the
/// maker's web pages, a share to the social network and the promotion code's entry. The switches show the stored
/// choices ("SoundStatus", "VibrationStatus") each time the page opens.
class SettingsPageHandler : public engine::Component {
 public:
  /// Switch pictures of sound and vibration.
  engine::Image* mAudio = nullptr;
  engine::Image* mVibration = nullptr;
  /// Pictures of a switch that is on and one that is off; an empty name leaves the picture.
  std::string mActiveSprite;
  std::string mDeActiveSprite;
  /// Colours of a switch that is on and one that is off, so the state shows without pictures.
  engine::Color mActiveColor = engine::Color::FromRgb(0x2f8f4e);
  engine::Color mDeActiveColor = engine::Color::FromRgb(0x5a6478);
  /// The language page.
  engine::GameObject* mLanguagePopup = nullptr;
  /// The maker's web site; the terms of use and the privacy policy are pages below it.
  std::string mWebsiteRoot = "https://www.korvane.example";

  /// Sound on: stores "false" and holds every sound; sound off: stores "true" and lets them go.
  void ButtonAudioClick();
  void ButtonVibrationClick();
  void ButtonLanguageSelectionClick();
  void ButtonWebsiteClick();
  void ButtonFacebookClick();
  void ButtonTermsofUseClick();
  void ButtonPrivacyPolicyClick();
  /// Opens the device's text-entry dialog for the promotion code.
  void ButtonPromoCodeClick();
  /// Back to the run scene's menu page.
  void ButtonCloseClick();

 protected:
  void OnEnable() override;

 private:
  void ShowSwitches();
  void ShowSwitch(engine::Image* image, bool on) const;
};
