#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

/// The run scene's settings page: sound and vibration switches, the language page, the
/// maker's web pages, a share to the social network, the promotion code's entry and the
/// options for players who need them (AccessibilityOptions): music and effects volumes, reduced
/// motion, high contrast and larger text. The switches and sliders show the stored choices each
/// time the page opens.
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
  /// Switch pictures of reduced motion, high contrast and larger text.
  engine::Image* mReducedMotion = nullptr;
  engine::Image* mHighContrast = nullptr;
  engine::Image* mLargerText = nullptr;
  /// The volume sliders and the percentages beside them.
  engine::Slider* mMusicVolume = nullptr;
  engine::Slider* mEffectsVolume = nullptr;
  engine::Text* mMusicVolumeText = nullptr;
  engine::Text* mEffectsVolumeText = nullptr;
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
  /// A slider moved: value 0..1, stored in whole percent.
  void MusicVolumeChanged(float value);
  void EffectsVolumeChanged(float value);
  void ButtonReducedMotionClick();
  void ButtonHighContrastClick();
  void ButtonLargerTextClick();

 protected:
  void OnEnable() override;

 private:
  void ShowSwitches();
  void ShowSwitch(engine::Image* image, bool on) const;
  void ShowVolumes();
};
