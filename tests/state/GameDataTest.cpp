/*
 * Tests the two forms a GameData record is saved in, JSON text and a .NET binary object stream.
 * Known() supplies one filled-in record, which the tests compare whole after writing and reading
 * it back. The stream is also built by hand with NrbfStreamBuilder, so writer and reader are
 * checked against fixed bytes and not merely against each other. The remaining cases feed in
 * damaged text, a foreign class and list contents at the edges.
 */
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serialization/NrbfStreamBuilder.h"
#include "platform/serialization/Nrbf.h"

namespace {

using testing_support::NrbfStreamBuilder;

// isPromoCodeApplied stays false while the other two flags are true, so a mix-up between it and a
// neighbour shows in the comparison.
GameData Known() {
  GameData data;
  data.isRated = true;
  data.mUserDOBYearSaved = true;
  data.mUserDOBYear = 1990;
  data.miniMoregames = std::vector<std::string>{"com.example.rail", "com.example.bus"};
  data.miniMoregamesVersion = 3;
  return data;
}

TEST(GameDataJson, KeysInFieldOrderAndAnAbsentListAsEmpty) {
  EXPECT_EQ(ToJson(GameData{}),
            R"({"isPromoCodeApplied":false,"isRated":false,"mUserDOBYearSaved":false,"mUserDOBYear":0,)"
            R"("miniMoregames":[],"miniMoregamesVersion":0})");
  EXPECT_EQ(ToJson(Known()),
            R"({"isPromoCodeApplied":false,"isRated":true,"mUserDOBYearSaved":true,"mUserDOBYear":1990,)"
            R"("miniMoregames":["com.example.rail","com.example.bus"],"miniMoregamesVersion":3})");
}

TEST(GameDataJson, ReadsItsOwnTextAndLeavesMissingKeysAtZero) {
  EXPECT_EQ(GameDataFromJson(ToJson(Known())), Known());

  // An unknown key is skipped, and a null counts as a missing key, so the version stays 0.
  const auto partial = GameDataFromJson(R"({"isRated":true,"unknown":5,"miniMoregamesVersion":null})");
  ASSERT_TRUE(partial);
  GameData want;
  want.isRated = true;
  EXPECT_EQ(*partial, want);
  // A missing list key must leave the optional unset, although ToJson writes an unset list as [].
  EXPECT_FALSE(partial->miniMoregames.has_value());

  const auto empty = GameDataFromJson("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, GameData{});
}

TEST(GameDataJson, RefusesTextThatIsNotTheRecord) {
  // The cases cover broken syntax, a wrong top-level type and wrong field types. 4294967296 is 2
  // to the 32nd, one more than 32 bits can hold, and must be refused rather than wrapped to 0.
  for (const char* text : {"", "not json", "[1,2]", "42", R"({"isRated":)", R"({"isRated":"yes"})",
                           R"({"mUserDOBYear":1.5})", R"({"mUserDOBYear":4294967296})",
                           R"({"miniMoregames":"com.example"})", R"({"miniMoregames":[1]})"}) {
    EXPECT_FALSE(GameDataFromJson(text)) << text;
  }
}

TEST(GameDataFile, IsOneGameDataClassWithTheFieldsInOrder) {
  NrbfStreamBuilder want;
  want.Header(1).Library(2, "Tambrel.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  want.Byte(5).Int32(1).String("GameData").Int32(6);
  want.String("isPromoCodeApplied").String("isRated").String("mUserDOBYearSaved").String("mUserDOBYear");
  want.String("miniMoregames").String("miniMoregamesVersion");
  want.Bytes({0, 0, 0, 0, 3, 0});  // four primitives, the list (a system class), a primitive
  want.Bytes({1, 1, 1, 8}).String(engine::nrbf::kStringListTypeName).Byte(8);
  // This is the id that the Library record above was given, which ties the class to its assembly.
  want.Int32(2);
  // Values: three booleans, the year, a reference to the list, the version.
  want.Bytes({0, 1, 1}).Int32(1990).Reference(3).Int32(3);
  // The list with its items, size and version, then its string array.
  want.Byte(4).Int32(3).String(engine::nrbf::kStringListTypeName).Int32(3);
  want.String("_items").String("_size").String("_version").Bytes({6, 0, 0}).Bytes({8, 8});
  // The item array is referred to by id 4 before it is written, so the reader has to resolve
  // references to later objects.
  want.Reference(4).Int32(2).Int32(0);
  want.Byte(17).Int32(4).Int32(2).ObjectString(5, "com.example.rail").ObjectString(6, "com.example.bus");
  want.End();

  EXPECT_EQ(ToFileBytes(Known()), want.bytes());
  const auto read = GameDataFromFileBytes(want.bytes());
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Known());
}

TEST(GameDataFile, RoundTripsAbsentAndEmptyLists) {
  GameData absent = Known();
  absent.miniMoregames.reset();
  GameData empty = Known();
  empty.miniMoregames.emplace();
  GameData extremes;
  extremes.isPromoCodeApplied = true;
  // Written as a subtraction because 2147483648 does not fit an int literal.
  extremes.mUserDOBYear = -2147483647 - 1;
  extremes.miniMoregamesVersion = 2147483647;
  // Equal strings must come back as separate entries, and the empty one must not be dropped.
  extremes.miniMoregames = std::vector<std::string>{"same", "same", ""};

  for (const GameData& data : {GameData{}, absent, empty, extremes}) {
    std::string error;
    const auto read = GameDataFromFileBytes(ToFileBytes(data), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, data) << ToJson(data);
  }
}

TEST(GameDataFile, RefusesAnotherClass) {
  NrbfStreamBuilder other;
  // The single field has a name GameData also uses, so the class name has to be what gets the
  // stream refused.
  other.Header(1).Library(2, "Lib").Byte(5).Int32(1).String("SaveData").Int32(1).String("isRated");
  other.Byte(0).Byte(1).Int32(2).Byte(1).End();
  std::string error;
  EXPECT_FALSE(GameDataFromFileBytes(other.bytes(), &error));
  EXPECT_NE(error.find("SaveData"), std::string::npos) << error;
}

TEST(GameDataFile, PackageIdsThatAreNotUtf8StillGiveJson) {
  GameData data;
  // The length 6 is the four characters of "com." plus two bytes that cannot occur in UTF-8.
  data.miniMoregames = std::vector<std::string>{std::string("com.\xff\xfe", 6)};
  const auto read = GameDataFromFileBytes(ToFileBytes(data));
  ASSERT_TRUE(read);
  const std::string json = ToJson(*read);
  const auto again = GameDataFromJson(json);
  ASSERT_TRUE(again) << json;
  ASSERT_TRUE(again->miniMoregames);
  // Just the number of entries is compared, since the raw bytes have no exact form in JSON text.
  EXPECT_EQ(again->miniMoregames->size(), 1u);
}

}  // namespace
