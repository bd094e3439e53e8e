/*
 * Returns the current local library's dump, or a null JSON value when there is none.
 */
#include "platform/native/NativeStateDump.h"

#include "platform/native/LocalNativeLibrary.h"

namespace engine::native {

nlohmann::ordered_json DumpNativeState() {
  const LocalNativeLibrary* library = LocalNativeLibrary::Current();
  return library ? library->Dump() : nlohmann::ordered_json();
}

}  // namespace engine::native
