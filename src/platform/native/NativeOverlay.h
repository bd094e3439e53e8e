#pragma once

#include "platform/core/Component.h"

namespace engine::native {

class LocalNativeLibrary;

/// Sits on the local library's overlay canvas and ticks the library every frame. The library
/// clears `library` when it goes, so a frame that runs before the overlay's destruction does nothing.
class NativeOverlay : public Component {
 public:
  LocalNativeLibrary* library = nullptr;

 protected:
  void Update() override;
};

}  // namespace engine::native
