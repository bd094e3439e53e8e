#pragma once

#include <string>

#include "localisation/Observer.h"

namespace engine {
class TextMesh;
}

/// Re-labels a 3D text mesh placed in the scene.
class TextObserver : public Observer {
 public:
  engine::TextMesh* textHolder = nullptr;

  void OnLanguageChanged(const std::string& value) override;
};
