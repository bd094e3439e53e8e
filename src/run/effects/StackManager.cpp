/*
 * Keeps a stack of shared entries on the manager that Current() gives; without one, push and pop
 * do nothing.
 */
#include "run/effects/StackManager.h"

void StackManager::Awake() {
  pages.clear();
  current_ = this;
  if (registrationHook) registrationHook(*this);
}

void StackManager::OnDestroy() {
  // A manager that woke later keeps its place when an older one is destroyed.
  if (current_ == this) current_ = nullptr;
}

void StackManager::PushUnlessOnTop(const std::shared_ptr<CallMethod>& entry) {
  StackManager* stack = Current();
  if (!stack || (!stack->pages.empty() && stack->pages.back() == entry)) return;
  stack->pages.push_back(entry);
}

void StackManager::PopTop() {
  StackManager* stack = Current();
  if (stack && !stack->pages.empty()) stack->pages.pop_back();
}
