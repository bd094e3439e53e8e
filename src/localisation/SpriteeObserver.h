#pragma once

#include <string>
#include <vector>

#include "localisation/Observer.h"

namespace engine {
class SpriteRenderer;
}

/// Swaps the picture of a 2D sprite in the world for the current language's own; its key is
/// not used.
class SpriteeObserver : public Observer {
 public:
  engine::SpriteRenderer* targetImg = nullptr;
  /// One picture per language, in the table's language order.
  std::vector<std::string> sourceSprites;

  void OnLanguageChanged(const std::string& value) override;
};
