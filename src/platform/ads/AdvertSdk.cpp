/*
 * Holds the process-wide sdk pointer, atomic because different threads may read and replace it.
 */
#include "platform/ads/AdvertSdk.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<AdvertSdk*> inUse{nullptr};
}  // namespace

void AdvertSdk::Use(AdvertSdk* sdk) { inUse.store(sdk); }

AdvertSdk* AdvertSdk::current() { return inUse.load(); }

}  // namespace engine
