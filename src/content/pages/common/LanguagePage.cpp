#include "content/pages/common/LanguagePage.h"

#include <string>
#include <vector>

#include "content/pages/Widgets.h"
#include "localisation/LanguageSelection.h"
#include "platform/core/GameObject.h"

namespace content {

using namespace widgets;
using engine::GameObject;
using engine::Transform;

namespace {

/// The languages of the language table, in its column order, each in its own tongue so that
/// a player can find theirs whatever language is current.
const std::vector<std::string> kLanguageNames = {"English",   "Deutsch", "Français", "Español",
                                                 "Português", "Русский", "Italiano", "Türkçe"};

}  // namespace

GameObject* BuildLanguagePage(Transform* parent, LanguageSelection** selection) {
  GameObject* panel = nullptr;
  GameObject* page = PanelPage(parent, "LanguagePage", {640.0f, 560.0f}, {.key = "Select Language", .size = 40.0f}, &panel);
  auto* languages = page->AddComponent<LanguageSelection>();
  // The current language's button is lit; the others are dimmed.
  languages->normaltx = "sprites/choice_plain.png";
  languages->hilighttx = "sprites/choice_chosen.png";
  languages->Board = Element(&panel->transform(), "Board", {.offset = {0.0f, 8.0f}, .size = {560.0f, 360.0f}});
  for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
    const int index = static_cast<int>(i);
    const float x = i % 2 == 0 ? -140.0f : 140.0f;
    const float y = 135.0f - 90.0f * static_cast<float>(i / 2);
    ButtonWith(&languages->Board->transform(), "OnLanguageSelect" + std::to_string(index),
               {.offset = {x, y}, .size = {250.0f, 70.0f}}, kBlue, {.text = kLanguageNames[i], .size = 28.0f},
               [languages, index] { languages->OnLanguageSelect(index); });
  }
  ButtonWith(&panel->transform(), "OnCloseClick", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 24.0f}, .size = {220.0f, 64.0f}},
             kRed, {.key = "Close", .size = 28.0f}, [languages] { languages->OnCloseClick(); });
  if (selection) *selection = languages;
  return page;
}

}  // namespace content
