/*
 * Checks the static Settings calls, which forward to the store last given to Use. That choice
 * outlives a single test, so each test sets it first, and the one that attaches a store detaches
 * it before the store is destroyed.
 */
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include "RecordingLog.h"

namespace {

using engine::Settings;

TEST(SettingsFacade, WithoutAStoreReadsAnswerDefaultsAndWritesAreReportedOnce) {
  Settings::Use(nullptr);
  RecordingLog log;
  Settings::SetInt("LevelsUnlocked", 4);
  Settings::SetString("SoundStatus", "true");
  Settings::DeleteKey("LevelsUnlocked");
  Settings::DeleteAll();
  EXPECT_EQ(Settings::GetInt("LevelsUnlocked", 1), 1);
  EXPECT_EQ(Settings::GetInt("LevelsUnlocked"), 0);
  EXPECT_EQ(Settings::GetString("SoundStatus", "false"), "false");
  EXPECT_EQ(Settings::GetString("SoundStatus"), "");
  EXPECT_FALSE(Settings::HasKey("SoundStatus"));
  // Two writes, two deletes and five reads without a store come to one error in all.
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(SettingsFacade, CallsReachTheStoreInUseUntilDetached) {
  auto store = engine::SettingsStore::OpenInMemory();
  ASSERT_TRUE(store);
  RecordingLog log;
  Settings::Use(store.get());
  EXPECT_EQ(Settings::current(), store.get());
  Settings::SetInt("LevelsUnlocked", 4);
  Settings::SetString("SoundStatus", "true");
  EXPECT_EQ(store->GetInt("LevelsUnlocked", 0), 4);
  EXPECT_EQ(Settings::GetString("SoundStatus"), "true");
  EXPECT_TRUE(Settings::HasKey("LevelsUnlocked"));
  Settings::DeleteKey("LevelsUnlocked");
  EXPECT_FALSE(store->HasKey("LevelsUnlocked"));
  Settings::DeleteAll();
  EXPECT_TRUE(store->All().empty());
  EXPECT_TRUE(log.errors.empty());

  Settings::SetInt("kept", 1);
  Settings::Use(nullptr);
  EXPECT_EQ(Settings::current(), nullptr);
  // With nothing attached the write is dropped, so the store keeps 1. An error is expected here
  // even when the test above ran in the same process, so attaching a store must arm the report
  // anew.
  Settings::SetInt("kept", 2);
  EXPECT_EQ(store->GetInt("kept", 0), 1);
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
