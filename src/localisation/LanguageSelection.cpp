/*
 * Highlights the current language's button and puts the page's close action on the back-key stack
 * when the page opens. Picking a language goes through the language handler and then repaints from
 * the stored index, so the highlight follows what was stored. Closing pops the stack, hides the
 * page and tells the listeners.
 */
#include "localisation/LanguageSelection.h"

#include "localisation/LanguageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/StackManager.h"

void LanguageSelection::Awake() {
  // Made once and kept, so every opening offers the stack the same entry.
  callMethod = std::make_shared<engine::CallMethod>();
  callMethod->methodType = engine::MethodType::NONPARAMETERIZED;
  callMethod->fun = [this] { OnCloseClick(); };
}

void LanguageSelection::OnEnable() {
  HighLightButton();
  engine::StackManager::PushUnlessOnTop(callMethod);
}

void LanguageSelection::HighLightButton() {
  if (!Board) return;
  const int current = LanguageHandler::currentLanguageIndex();
  const auto& buttons = Board->transform().children();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (auto* picture = buttons[i]->gameObject().GetComponent<engine::Image>()) {
      picture->SetSprite(static_cast<int>(i) == current ? hilighttx : normaltx);
    }
  }
}

void LanguageSelection::OnLanguageSelect(int indx) {
  if (LanguageHandler* handler = LanguageHandler::Instance()) handler->SetLanguageIndex(indx);
  HighLightButton();
}

void LanguageSelection::OnCloseClick() {
  engine::StackManager::PopTop();
  gameObject().SetActive(false);
  closed()();
}

engine::Signal<>& LanguageSelection::closed() {
  // One signal serves all language pages; it is made at first use.
  static engine::Signal<> signal;
  return signal;
}
