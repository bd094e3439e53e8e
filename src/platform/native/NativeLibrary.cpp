/*
 * Chooses the device library for the game: Create uses the factory given to SetFactory, or makes a
 * LocalNativeLibrary while that is empty; libraries already made stay as they are.
 */
#include "platform/native/NativeLibrary.h"

#include <utility>

#include "platform/native/LocalNativeLibrary.h"

namespace engine::native {
namespace {

NativeLibrary::Factory& InstalledFactory() {
  static NativeLibrary::Factory factory;
  return factory;
}

}  // namespace

std::unique_ptr<NativeLibrary> NativeLibrary::Create() {
  if (const auto& factory = InstalledFactory()) return factory();
  return std::make_unique<LocalNativeLibrary>();
}

void NativeLibrary::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

}  // namespace engine::native
