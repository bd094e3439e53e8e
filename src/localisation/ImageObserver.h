#pragma once

#include <string>
#include <vector>

#include "localisation/Observer.h"

namespace engine {
class Image;
}

/// Swaps a user-interface picture for the current language's own; its key is not used.
class ImageObserver : public Observer {
 public:
  engine::Image* targetImg = nullptr;
  /// One picture per language, in the table's language order.
  std::vector<std::string> sourceSprites;

  void OnLanguageChanged(const std::string& value) override;
};
