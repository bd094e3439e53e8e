#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/ui/CallMethod.h"

namespace engine {
class GameObject;
}

/// The language page of buttons: child i of the board picks language i; the current
/// language's button wears the highlighted picture.
class LanguageSelection : public engine::Component {
 public:
  /// Container whose children are the language buttons, child i = language i.
  engine::GameObject* Board = nullptr;
  /// Pictures of a language button and of the current language's button.
  std::string normaltx;
  std::string hilighttx;
  /// Its back-key entry: closes the page.
  std::shared_ptr<engine::CallMethod> callMethod;

  void HighLightButton();
  void OnLanguageSelect(int indx);
  /// Takes the page's back-key entry off, hides the page and raises closed.
  void OnCloseClick();

  /// Raised whenever a language page has closed; pages above that hide their own parts along
  /// with it (the cross-promotion icon) listen here.
  static engine::Signal<>& closed();

 protected:
  void Awake() override;
  void OnEnable() override;
};
