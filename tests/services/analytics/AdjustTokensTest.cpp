/*
 * Checks the table that maps event names to Adjust tokens, first as packaged with the game and
 * then against hand-written bad input. Load reads a file and Parse a text; both give a result that
 * tests false when there is no usable table, while single bad entries are logged and left out.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/settings/RecordingLog.h"
#include "services/analytics/AdjustTokens.h"
#include "platform/device/AssetPath.h"

namespace {

TEST(AdjustTokens, ThePackagedTableHoldsExactlyTheTrackedEvents) {
  // Compared as a whole with the packaged names, so an event added to or removed from the file
  // needs the same change here.
  const std::set<std::string> tracked = {
      "menu_page", "menu_page_store", "menu_page_mg", "menu_page_watchvideo", "menu_page_packs",
      "menu_page_upgrade", "menu_page_play", "menu_page_mmg", "menu_page_rate", "menu_page_achievements",
      "menu_leaderboard_clicked", "LC_page", "LC_page_2xreward", "LC_page_mg", "LC_page_mmg", "LC_page_share",
      "LC_page_video", "LC_page_home", "LC_page_upgrade_train", "LC_page_L_1", "LC_page_L_5", "LC_page_L_10",
      "LC_page_L_15", "LC_page_L_20", "LC_page_L_30", "LC_page_L_40", "LC_page_L_50", "LF_page", "LF_page_home",
      "LF_page_mg", "LF_page_mmg", "LF_page_L_1", "LF_page_L_5", "LF_page_L_10", "LF_page_L_15", "LF_page_L_20",
      "LF_page_L_30", "LF_page_L_40", "LF_page_L_50", "preLF_page", "preLF_page_watch_video_resume",
      "preLF_page_no_thanks", "levelup_page_claim", "levelup_page_home", "unlock_pack_page",
      "menu_page_watchvideo_success", "pack_page_watchvideo", "store_page_watchvideo", "upgrade_page",
      "upgrade_page_mg", "upgrade_page_sharetounlock", "upgrade_page_watchvideo", "levelup_page"};

  RecordingLog log;
  const auto table = AdjustTokens::Load(engine::AssetPath(AdjustTokens::kPackagedFile));
  ASSERT_TRUE(table);
  EXPECT_TRUE(log.errors.empty());  // every packaged token is well formed
  std::set<std::string> names;
  // A set drops repeats, so two events with one token would leave it smaller than tracked.
  std::set<std::string> tokens;
  for (const auto& [name, token] : table->all()) {
    names.insert(name);
    tokens.insert(token);
  }
  EXPECT_EQ(names, tracked);
  EXPECT_EQ(tokens.size(), tracked.size());  // no two events share a token
}

TEST(AdjustTokens, MalformedTokensAreSkippedAndAMalformedTableIsRefused) {
  RecordingLog log;
  // One entry is good and five are bad: upper-case letters, five characters, seven characters, a
  // hyphen, and a number that is not a string although it has six digits. Each bad one logs one
  // error.
  const auto table = AdjustTokens::Parse(R"({"good": "ab12cd", "upper": "AB12CD", "short": "ab12c",
                                             "long": "ab12cde", "symbol": "ab-2cd", "number": 123456})");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 1u);
  ASSERT_NE(table->Find("good"), nullptr);
  EXPECT_EQ(*table->Find("good"), "ab12cd");
  EXPECT_EQ(table->Find("upper"), nullptr);
  EXPECT_EQ(log.errors.size(), 5u);

  // A JSON array, a text cut off in the middle and a file that does not exist give no table at
  // all, rather than an empty one.
  EXPECT_FALSE(AdjustTokens::Parse(R"(["ab12cd"])"));
  EXPECT_FALSE(AdjustTokens::Parse("{\"menu_page\": "));
  EXPECT_FALSE(AdjustTokens::Load("/nonexistent/AdjustTokens.json"));
}

}  // namespace
