/*
 * Drives the three pages on which a language is picked: one with ticks, one with a drop-down list
 * and one with picture buttons. The tests build a page from bare objects, wire its public fields
 * by hand, and then check what it displays and which index it leaves in LanguageHandler. The
 * fixture has already loaded the small table and let the handler finish its start-up, so the
 * start-up choice cannot overwrite an index that a test sets.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "localisation/ChangeLanguageHandler.h"
#include "localisation/LanguageSelection.h"
#include "localisation/SelectLanguageHandler.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/StackManager.h"

namespace {

using language_test::LanguageTest;

class LanguagePagesTest : public LanguageTest {
 protected:
  LanguagePagesTest() {
    MakeReader();
    engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
    run.Frames(1);
  }

  // Reads the ticks in language order; an x scale of 1 means the tick is shown and 0 that it is
  // hidden.
  std::vector<float> TickScales() const {
    std::vector<float> scales;
    for (engine::GameObject* tick : ticks) scales.push_back(tick->transform().localScale().x);
    return scales;
  }

  std::vector<engine::GameObject*> ticks;
};

TEST_F(LanguagePagesTest, TickPageShowsTheCurrentLanguagesTickAlone) {
  LanguageHandler::SetCurrentLanguageIndex(1);
  auto* page = engine::GameObject::Create("ChangeLanguagePage");
  // The page stays inactive while it is wired. On an active object the component would run its
  // showing code before allLanguagesTicks is filled.
  page->SetActive(false);
  for (int i = 0; i < 3; ++i) ticks.push_back(engine::GameObject::Create("tick", &page->transform()));
  page->AddComponent<ChangeLanguageHandler>()->allLanguagesTicks = ticks;
  page->SetActive(true);
  EXPECT_EQ(TickScales(), (std::vector<float>{0.0f, 1.0f, 0.0f}));
}

TEST_F(LanguagePagesTest, PickingATickChangesTheLanguageAndRelabels) {
  for (int i = 0; i < 3; ++i) ticks.push_back(engine::GameObject::Create("tick"));
  auto* page = engine::GameObject::Create("ChangeLanguagePage")->AddComponent<ChangeLanguageHandler>();
  page->allLanguagesTicks = ticks;
  MakeObserver("title", "Play");
  // Showing the observer may already have labelled it, so the log is emptied to leave only what
  // the click causes.
  log.clear();

  page->SelectTickClick(2);
  EXPECT_EQ(TickScales(), (std::vector<float>{0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"title=Jouer"}));

  page->CloseClick();
  EXPECT_FALSE(page->gameObject().activeSelf());
}

TEST_F(LanguagePagesTest, DropDownPageStartsOnTheCurrentLanguageAndPicksByCaption) {
  LanguageHandler::SetCurrentLanguageIndex(2);
  auto* object = engine::GameObject::Create("SelectLanguagePage");
  engine::Dropdown* dropdown = nullptr;
  SelectLanguageHandler* page = nullptr;
  int raised = 0;
  engine::ScopedConnection counting;
  // The object is active, yet the page's drop-down field can be assigned only after the page is
  // added. The construction bracket holds the start back until the options and the field are in
  // place.
  run.engine().BeginConstruction();
  dropdown = object->AddComponent<engine::Dropdown>();
  dropdown->SetOptions({"English", "German", "French"});
  counting = dropdown->onValueChanged().Connect([&](int) { ++raised; });
  page = object->AddComponent<SelectLanguageHandler>();
  page->dropDownListMultiLanguage = dropdown;
  run.engine().EndConstruction();
  EXPECT_EQ(dropdown->value(), 2);
  // Preselecting French must not raise the change event, or merely opening the page would count as
  // a choice.
  EXPECT_EQ(raised, 0);

  // The value is set silently, so the language changes only through SelectLanguage, which reads
  // the caption "German" and arrives at index 1.
  dropdown->SetValueWithoutNotify(1);
  page->SelectLanguage();
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 1);
}

TEST_F(LanguagePagesTest, ButtonPageHighlightsTheCurrentLanguageAndFollowsTheChoice) {
  LanguageHandler::SetCurrentLanguageIndex(1);
  auto* page = engine::GameObject::Create("LanguagePage");
  page->SetActive(false);
  // The buttons are children of the board, and their order there is the language order: the second
  // child belongs to index 1.
  auto* board = engine::GameObject::Create("Board", &page->transform());
  std::vector<engine::Image*> buttons;
  for (int i = 0; i < 3; ++i) {
    buttons.push_back(engine::GameObject::Create("button", &board->transform())->AddComponent<engine::Image>());
  }
  auto* selection = page->AddComponent<LanguageSelection>();
  selection->Board = board;
  selection->normaltx = "normal.png";
  selection->hilighttx = "lit.png";
  // Reads the sprites anew at each call, so the same lambda serves before and after the choice.
  const auto pictures = [&] {
    std::vector<std::string> out;
    for (engine::Image* b : buttons) out.push_back(b->sprite());
    return out;
  };

  page->SetActive(true);
  EXPECT_EQ(pictures(), (std::vector<std::string>{"normal.png", "lit.png", "normal.png"}));

  MakeObserver("title", "Play");
  log.clear();
  selection->OnLanguageSelect(2);
  EXPECT_EQ(pictures(), (std::vector<std::string>{"normal.png", "normal.png", "lit.png"}));
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"title=Jouer"}));

  selection->OnCloseClick();
  EXPECT_FALSE(page->activeSelf());
}

TEST_F(LanguagePagesTest, ButtonPageTakesOneBackKeyEntryWhileShownAndGivesItUpOnClose) {
  auto* stack = engine::GameObject::Create("StackManager")->AddComponent<engine::StackManager>();
  auto below = std::make_shared<engine::CallMethod>();
  stack->pages.push_back(below);
  auto* page = engine::GameObject::Create("LanguagePage");
  page->SetActive(false);
  auto* selection = page->AddComponent<LanguageSelection>();
  selection->Board = engine::GameObject::Create("Board", &page->transform());

  // The second showing meets the entry left by the first. Adding another would leave a stale entry
  // on the stack after the page closes, so the count must stay at two: below and the page's own.
  page->SetActive(true);
  page->SetActive(false);
  page->SetActive(true);
  ASSERT_EQ(stack->pages.size(), 2u) << "shown twice, still one entry";
  EXPECT_EQ(stack->pages.back(), selection->callMethod);

  // The back key runs the top entry: the page closes and the entry below is on top again.
  stack->pages.back()->fun();
  EXPECT_FALSE(page->activeSelf());
  ASSERT_EQ(stack->pages.size(), 1u);
  EXPECT_EQ(stack->pages.back(), below);
}

}  // namespace
