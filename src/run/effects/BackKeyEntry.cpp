/*
 * Keeps one entry on the StackManager while enabled; Awake makes it once, so OnDisable removes the
 * same object OnEnable pushed.
 */
#include "run/effects/BackKeyEntry.h"

#include "run/effects/CallMethod.h"
#include "run/effects/StackManager.h"

void BackKeyEntry::Awake() {
  entry_ = std::make_shared<CallMethod>();
  entry_->methodType = MethodType::NONPARAMETERIZED;
  entry_->fun = [this] {
    if (onBack) onBack();
  };
}

void BackKeyEntry::OnEnable() { StackManager::PushUnlessOnTop(entry_); }

void BackKeyEntry::OnDisable() { StackManager::Remove(entry_); }
