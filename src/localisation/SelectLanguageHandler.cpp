#include "localisation/SelectLanguageHandler.h"

#include "localisation/LanguageHandler.h"
#include "platform/ui/Dropdown.h"

void SelectLanguageHandler::Awake() {
  // Showing the stored choice must not count as the player choosing it.
  if (dropDownListMultiLanguage) dropDownListMultiLanguage->SetValueWithoutNotify(LanguageHandler::currentLanguageIndex());
}

void SelectLanguageHandler::SelectLanguage() {
  if (!dropDownListMultiLanguage) return;
  if (LanguageHandler* handler = LanguageHandler::Instance()) handler->SetLanguageIndex(dropDownListMultiLanguage->captionText());
}
