/*
 * Routes static push, pop and remove calls to the one current stack, and ignores them when there
 * is none.
 */
#include "platform/ui/StackManager.h"

#include <vector>

namespace engine {

void StackManager::Awake() {
  pages.clear();
  current_ = this;
  if (registrationHook) registrationHook(*this);
}

void StackManager::OnDestroy() {
  // A newer stack may have taken over already, and its registration must survive this one's end.
  if (current_ == this) current_ = nullptr;
}

void StackManager::PushUnlessOnTop(const std::shared_ptr<CallMethod>& entry) {
  StackManager* stack = Current();
  if (!stack || (!stack->pages.empty() && stack->pages.back() == entry)) return;
  stack->pages.push_back(entry);
}

void StackManager::Remove(const std::shared_ptr<CallMethod>& entry) {
  StackManager* stack = Current();
  if (!stack) return;
  std::erase(stack->pages, entry);
}

void StackManager::PopTop() {
  StackManager* stack = Current();
  if (stack && !stack->pages.empty()) stack->pages.pop_back();
}

}  // namespace engine
