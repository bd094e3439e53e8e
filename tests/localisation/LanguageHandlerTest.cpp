/*
 * Checks how LanguageHandler answers text lookups and how it settles on a language when it starts.
 * Lookups are static and read the table that MakeReader puts in place, so a test without that call
 * runs with no table at all. The start-up tests add a handler component and step one frame, after
 * which the chosen index and the stored setting can be read. The index, the missing keys and the
 * remembered handler are static state, which the LanguageTest fixture resets around each test.
 */
#include <optional>
#include <set>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "state/GameConstants_Korvane.h"

namespace {

using language_test::LanguageTest;

class LanguageLookup : public LanguageTest {};

TEST_F(LanguageLookup, AnswersTheCurrentLanguagesText) {
  MakeReader();
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Play"), "Play");
  LanguageHandler::SetCurrentLanguageIndex(1);
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Play"), "Spielen");
  LanguageHandler::SetCurrentLanguageIndex(2);
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Play"), "Jouer");
  EXPECT_TRUE(LanguageHandler::missingKeys().empty());
}

TEST_F(LanguageLookup, AMissingKeyAnswersEmptyAndIsRecordedOnce) {
  MakeReader();
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Shop"), "");
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Shop"), "");
  // Keys are case-sensitive: "play" misses although the table has "Play".
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("play"), "");
  EXPECT_EQ(LanguageHandler::missingKeys(), (std::set<std::string>{"Shop", "play"}));
  LanguageHandler::ClearMissingKeys();
  EXPECT_TRUE(LanguageHandler::missingKeys().empty());
}

TEST_F(LanguageLookup, AnEmptyCellIsAnEmptyTextNotAMiss) {
  MakeReader();
  LanguageHandler::SetCurrentLanguageIndex(2);
  // The small table has the key Home but an empty French cell, so the key is found and must not be
  // recorded as missing.
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Home"), "");
  EXPECT_TRUE(LanguageHandler::missingKeys().empty());
}

TEST_F(LanguageLookup, AnIndexOutsideTheTableReadsTheFirstLanguage) {
  MakeReader();
  // Three languages make 0 to 2 the valid indexes, so 3 is the first one past the end.
  for (int index : {3, 40, -1}) {
    LanguageHandler::SetCurrentLanguageIndex(index);
    EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Play"), "Play") << index;
  }
}

TEST_F(LanguageLookup, WithoutATableEveryLookupIsAMiss) {
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Play"), "");
  EXPECT_EQ(LanguageHandler::missingKeys(), (std::set<std::string>{"Play"}));
}

struct StartCase {
  const char* name;
  // The index saved before the start. nullopt leaves the setting absent, which differs from a
  // stored 0: the latter is a choice and beats the system language.
  std::optional<int> stored;
  const char* systemLanguage;
  int expectedIndex;
  bool expectStored;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartUpChoice : public LanguageTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpChoice, PicksTheStoredOrTheSystemLanguage) {
  const StartCase& c = GetParam();
  MakeReader();
  // Must come before the handler is added, because its start-up looks for the stored choice.
  if (c.stored) LanguageHandler::SetCurrentLanguageIndex(*c.stored);
  engine::Device::SetSystemLanguage(c.systemLanguage);
  engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
  run.Frames(1);
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), c.expectedIndex);
  EXPECT_EQ(engine::Settings::HasKey(GameConstants_Korvane::LANGUAGE_INDEX), c.expectStored);
}

// Names match in any case but are not trimmed: "french" finds the third column and stores 2, while
// " German" finds none, leaves the index at 0 and stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, StartUpChoice,
    ::testing::Values(StartCase{"SystemLanguageWithAColumn", std::nullopt, "German", 1, true},
                      StartCase{"SystemLanguageInAnyCase", std::nullopt, "french", 2, true},
                      StartCase{"FirstColumnIsStoredToo", std::nullopt, "English", 0, true},
                      StartCase{"SystemLanguageWithoutAColumn", std::nullopt, "Klingon", 0, false},
                      StartCase{"NameIsNotTrimmed", std::nullopt, " German", 0, false},
                      StartCase{"StoredChoiceWins", 2, "German", 2, true},
                      StartCase{"StoredFirstLanguageWins", 0, "French", 0, true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(LanguageLookup, AnUnknownSystemLanguageIsTriedAgainAtTheNextStart) {
  MakeReader();
  engine::Device::SetSystemLanguage("Klingon");
  engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
  run.Frames(1);
  // Storing the fallback 0 here would make it a choice, and the next start would no longer try the
  // system language.
  ASSERT_FALSE(engine::Settings::HasKey(GameConstants_Korvane::LANGUAGE_INDEX));

  // The next app start, now with a system language the table has.
  engine::Destroy(engine::GameObject::Find("Language"));
  run.Frames(1);
  engine::Device::SetSystemLanguage("French");
  engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
  run.Frames(1);
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
}

TEST_F(LanguageLookup, StartUpLabelsTheShownObservers) {
  MakeReader();
  engine::Device::SetSystemLanguage("German");
  // The observer is shown before any handler exists. The single log entry proves that it was not
  // given the first language's text then, only the German one once start-up had chosen.
  MakeObserver("title", "Play");
  engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
  run.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"title=Spielen"}));
}

TEST_F(LanguageLookup, ChoosingByNameKeepsTheIndexWhenTheNameIsUnknown) {
  MakeReader();
  auto* handler = engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
  handler->SetLanguageIndex("FRENCH");
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
  handler->SetLanguageIndex("Dutch");
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
}

TEST_F(LanguageLookup, InstanceFindsALoadedHandlerWhenNoneWasRemembered) {
  EXPECT_EQ(LanguageHandler::Instance(), nullptr);
  auto* handler = engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
  // Forgetting the pointer forces Instance to search the loaded objects and to remember what it
  // finds.
  LanguageHandler::_instance = nullptr;
  EXPECT_EQ(LanguageHandler::Instance(), handler);
  EXPECT_EQ(LanguageHandler::_instance, handler);
}

}  // namespace
