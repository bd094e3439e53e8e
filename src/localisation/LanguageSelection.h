#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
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
  void OnCloseClick();

 protected:
  void Awake() override;
  void OnEnable() override;
};
