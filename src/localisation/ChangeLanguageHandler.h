#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

/// A language page of ticks: one tick per language, only the current language's shown.
class ChangeLanguageHandler : public engine::Component {
 public:
  /// One tick picture per language, in the table's language order.
  std::vector<engine::GameObject*> allLanguagesTicks;

  /// Shows the tick of index alone (the others shrink to nothing).
  void ChangeLanguageSettings(int index);
  void SelectTickClick(int index);
  void CloseClick();

 protected:
  void OnEnable() override;
};
