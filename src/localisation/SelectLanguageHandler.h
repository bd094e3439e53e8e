#pragma once

#include "platform/core/Component.h"

namespace engine {
class Dropdown;
}

/// A language page with a drop-down list whose captions are the languages' English names.
class SelectLanguageHandler : public engine::Component {
 public:
  engine::Dropdown* dropDownListMultiLanguage = nullptr;

  /// Makes the language named by the drop-down's shown caption current.
  void SelectLanguage();

 protected:
  void Awake() override;
};
