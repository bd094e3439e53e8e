#pragma once

#include <string>

#include "localisation/Observer.h"

namespace engine {
class TextMesh;
}

/// Re-labels a 3D text mesh of a page drawn in the world.
class UITextObserver3D : public Observer {
 public:
  engine::TextMesh* textHolder = nullptr;

  void OnLanguageChanged(const std::string& value) override;
};
