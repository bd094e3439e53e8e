/*
 * Checks that volumes stay within 0 to 100 when read, and that the music volume is also limited
 * when set.
 */
#include "state/AccessibilityOptions.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

namespace {

using engine::Settings;

TEST(AccessibilityOptions, StoredValuesOutOfRangeAreReadWithinIt) {
  testing_support::SteppedEngine sim;
  const auto store = engine::SettingsStore::OpenInMemory();
  Settings::Use(store.get());
  Settings::SetInt(AccessibilityOptions::MUSIC_VOLUME, 250);
  Settings::SetInt(AccessibilityOptions::EFFECTS_VOLUME, -4);
  EXPECT_EQ(AccessibilityOptions::MusicVolume(), 100);
  EXPECT_EQ(AccessibilityOptions::EffectsVolume(), 0);
  AccessibilityOptions::SetMusicVolume(140);
  // Reads the raw setting, which shows that 140 was cut to 100 before storing and not merely on
  // reading.
  EXPECT_EQ(Settings::GetInt(AccessibilityOptions::MUSIC_VOLUME), 100);
  Settings::Use(nullptr);
}

}  // namespace
