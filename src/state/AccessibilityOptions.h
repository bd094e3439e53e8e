#pragma once

#include <string_view>

#include "platform/core/Signal.h"

/// The options for players who need them, stored like the other switches: the music and the
/// effects volumes in whole percent (0 to 100, 100 when never set) and the reduced-motion,
/// high-contrast and larger-text switches ("true" / "false", off when never set). Each setter
/// stores the choice and hands it to the running engine at once; Apply hands over all of them,
/// as the app starts.
class AccessibilityOptions {
 public:
  static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
  static constexpr std::string_view EFFECTS_VOLUME = "EffectsVolume";
  static constexpr std::string_view REDUCED_MOTION = "ReducedMotion";
  static constexpr std::string_view HIGH_CONTRAST = "HighContrast";
  static constexpr std::string_view LARGER_TEXT = "LargerText";
  /// How much larger every text is drawn with larger text on.
  static constexpr float kLargerTextScale = 1.25f;

  static int MusicVolume();
  /// Clamped to 0..100.
  static void SetMusicVolume(int percent);
  static int EffectsVolume();
  static void SetEffectsVolume(int percent);
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  static bool HighContrast();
  static void SetHighContrast(bool on);
  static bool LargerText();
  static void SetLargerText(bool on);

  /// Hands every stored option to the current engine: the audio groups' volumes, the tweens'
  /// motion and the size of texts.
  static void Apply();
  /// Raised with the new state when high contrast is switched (hazards redraw their outline).
  static engine::Signal<bool>& highContrastChanged();
};
