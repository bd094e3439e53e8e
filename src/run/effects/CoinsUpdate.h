#pragma once

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class Text;
}

/// A gold counter: while shown, the text on its own object follows the stored gold total.
class CoinsUpdate : public engine::Component {
 public:
  engine::Text* mText = nullptr;

  /// Shows the current total.
  void UpdateText();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ScopedConnection subscription_;
};
