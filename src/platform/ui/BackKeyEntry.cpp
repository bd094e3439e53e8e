/*
 * Keeps one shared stack entry per component, pushed when it is enabled and taken off when it is
 * disabled.
 */
#include "platform/ui/BackKeyEntry.h"

#include "platform/ui/CallMethod.h"
#include "platform/ui/StackManager.h"

namespace engine {

void BackKeyEntry::Awake() {
  entry_ = std::make_shared<CallMethod>();
  entry_->methodType = MethodType::NONPARAMETERIZED;
  // Reads onBack when called, so it may be set or replaced after Awake.
  entry_->fun = [this] {
    if (onBack) onBack();
  };
}

void BackKeyEntry::OnEnable() { StackManager::PushUnlessOnTop(entry_); }

void BackKeyEntry::OnDisable() { StackManager::Remove(entry_); }

}  // namespace engine
