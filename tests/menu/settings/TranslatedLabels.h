#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "localisation/LanguageHandler.h"
#include "localisation/TextReader.h"
#include "localisation/UITextObserver.h"
#include "platform/core/Engine.h"

/// Checks that every language of the packaged table has a text for each label key below root
/// (shown or hidden), so that no label of a page goes blank in some language.
inline void ExpectEveryLabelTranslated(const engine::GameObject& root) {
  auto* reader = engine::GameObject::Create("TextReader")->AddComponent<Localization::TextReader>();
  ASSERT_GT(Localization::TextReader::numberOfLanguages, 1);
  std::vector<std::string> keys;
  for (UITextObserver* observer : root.GetComponentsInChildren<UITextObserver>(true)) keys.push_back(observer->key);
  ASSERT_FALSE(keys.empty());
  const int before = LanguageHandler::currentLanguageIndex();
  for (int language = 0; language < Localization::TextReader::numberOfLanguages; ++language) {
    LanguageHandler::SetCurrentLanguageIndex(language);
    for (const std::string& key : keys) {
      EXPECT_FALSE(LanguageHandler::GetCurrentLanguageText(key).empty()) << "\"" << key << "\" in language " << language;
    }
  }
  LanguageHandler::SetCurrentLanguageIndex(before);
  engine::Destroy(&reader->gameObject());
}
