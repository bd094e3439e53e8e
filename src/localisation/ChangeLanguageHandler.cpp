/*
 * Keeps a page of ticks in step with the stored language: opening the page and clicking a language
 * both go through the same routine, which shrinks every tick and then restores one. A click also
 * hands the index to the language handler, if there is one, to store it and re-label the
 * observers.
 */
#include "localisation/ChangeLanguageHandler.h"

#include "localisation/LanguageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

void ChangeLanguageHandler::OnEnable() { ChangeLanguageSettings(LanguageHandler::currentLanguageIndex()); }

void ChangeLanguageHandler::ChangeLanguageSettings(int index) {
  for (engine::GameObject* tick : allLanguagesTicks) {
    if (tick) tick->transform().SetLocalScale(engine::Vector3::zero());
  }
  // An index without a tick leaves all of them hidden.
  if (index < 0 || index >= static_cast<int>(allLanguagesTicks.size())) return;
  if (engine::GameObject* tick = allLanguagesTicks[static_cast<std::size_t>(index)]) {
    tick->transform().SetLocalScale(engine::Vector3::one());
  }
}

void ChangeLanguageHandler::SelectTickClick(int index) {
  ChangeLanguageSettings(index);
  if (LanguageHandler* handler = LanguageHandler::Instance()) handler->SetLanguageIndex(index);
}

void ChangeLanguageHandler::CloseClick() { gameObject().SetActive(false); }
