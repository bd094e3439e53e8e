#include "run/effects/StackManager.h"

void StackManager::Awake() {
  pages.clear();
  current_ = this;
  if (registrationHook) registrationHook(*this);
}

void StackManager::OnDestroy() {
  if (current_ == this) current_ = nullptr;
}
