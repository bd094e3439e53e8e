#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class Image;
}

/// One item of the promoted-games slider: a game's large picture with a store button.
class SliderView_Item_korvane : public engine::Component {
 public:
  /// Scene-supplied: the picture control.
  engine::Image* picture = nullptr;

  /// Shows the picture file on the item.
  void SetPicture(const std::string& path);
  /// Opens the store page of the game the slider shows.
  void DownloadNow();
};
