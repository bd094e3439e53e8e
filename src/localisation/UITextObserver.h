#pragma once

#include <string>

#include "localisation/Observer.h"

namespace engine {
class Text;
}

/// Re-labels the user-interface text on its own object (or, when there is none, the 3D text
/// mesh on that object).
class UITextObserver : public Observer {
 public:
  /// The text on this object, taken before the first frame.
  engine::Text* textHolder = nullptr;

  void OnLanguageChanged(const std::string& value) override;

 protected:
  void Start() override;
};
