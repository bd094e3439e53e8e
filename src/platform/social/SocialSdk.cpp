/*
 * Keeps one process-wide pointer to the sdk in use, replaced and read atomically.
 */
#include "platform/social/SocialSdk.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<SocialSdk*> inUse{nullptr};
}  // namespace

void SocialSdk::Use(SocialSdk* sdk) { inUse.store(sdk); }

SocialSdk* SocialSdk::current() { return inUse.load(); }

}  // namespace engine
