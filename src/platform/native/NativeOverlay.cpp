/*
 * Passes each update of the component on to the library while `library` is set.
 */
#include "platform/native/NativeOverlay.h"

#include "platform/native/LocalNativeLibrary.h"

namespace engine::native {

void NativeOverlay::Update() {
  if (library) library->Tick();
}

}  // namespace engine::native
