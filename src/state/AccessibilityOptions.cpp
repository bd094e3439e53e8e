/*
 * Reads every option straight from the stored settings, with no copy in memory, and passes it on
 * to the audio, tween and text systems. Setters store before they apply, because ApplyVolumes and
 * ApplyTextSize read the value back from the settings. High contrast is only announced through its
 * signal, which Apply does not raise, so a listener has to ask HighContrast() for the state at
 * start.
 */
#include "state/AccessibilityOptions.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "state/StoredFlag.h"

namespace {

constexpr int kFullVolume = 100;

bool Switch(std::string_view key) { return StoredFlag::IsTrue(engine::Settings::GetString(key, StoredFlag::kFalse)); }
void StoreSwitch(std::string_view key, bool on) { engine::Settings::SetString(key, StoredFlag::Text(on)); }

// Clamped on reading as well, so a stored 250 counts as 100 and a stored -5 as 0.
int Percent(std::string_view key) { return std::clamp(engine::Settings::GetInt(key, kFullVolume), 0, kFullVolume); }

void ApplyVolumes() {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  // The choice is already stored by now, so a later Apply can still hand it over once an audio
  // system exists.
  if (!audio) return;
  // The cast comes before the division: 80 gives 0.8, where whole-number division would give 0 for
  // everything below 100.
  audio->SetGroupVolume(engine::AudioSource::Group::Music, static_cast<float>(AccessibilityOptions::MusicVolume()) / kFullVolume);
  audio->SetGroupVolume(engine::AudioSource::Group::Effects,
                        static_cast<float>(AccessibilityOptions::EffectsVolume()) / kFullVolume);
}

void ApplyTextSize() {
  // The 1.0 is needed to undo an earlier enlargement when the switch goes off.
  engine::Text::SetSizeScale(AccessibilityOptions::LargerText() ? AccessibilityOptions::kLargerTextScale : 1.0f);
}

}  // namespace

int AccessibilityOptions::MusicVolume() { return Percent(MUSIC_VOLUME); }

void AccessibilityOptions::SetMusicVolume(int percent) {
  engine::Settings::SetInt(MUSIC_VOLUME, std::clamp(percent, 0, kFullVolume));
  ApplyVolumes();
}

int AccessibilityOptions::EffectsVolume() { return Percent(EFFECTS_VOLUME); }

void AccessibilityOptions::SetEffectsVolume(int percent) {
  engine::Settings::SetInt(EFFECTS_VOLUME, std::clamp(percent, 0, kFullVolume));
  ApplyVolumes();
}

bool AccessibilityOptions::ReducedMotion() { return Switch(REDUCED_MOTION); }

void AccessibilityOptions::SetReducedMotion(bool on) {
  StoreSwitch(REDUCED_MOTION, on);
  engine::Tween::SetReducedMotion(on);
}

bool AccessibilityOptions::HighContrast() { return Switch(HIGH_CONTRAST); }

void AccessibilityOptions::SetHighContrast(bool on) {
  StoreSwitch(HIGH_CONTRAST, on);
  highContrastChanged()(on);
}

bool AccessibilityOptions::LargerText() { return Switch(LARGER_TEXT); }

void AccessibilityOptions::SetLargerText(bool on) {
  StoreSwitch(LARGER_TEXT, on);
  ApplyTextSize();
}

void AccessibilityOptions::Apply() {
  ApplyVolumes();
  engine::Tween::SetReducedMotion(ReducedMotion());
  ApplyTextSize();
}

engine::Signal<bool>& AccessibilityOptions::highContrastChanged() {
  static engine::Signal<bool> changed;
  return changed;
}
