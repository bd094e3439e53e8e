#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/CallMethod.h"

namespace engine {

/// The current scene's back-button stack: pages that open over others push an entry when they
/// show and pop it when they close; the phone's back button runs the top entry.
///
/// Registration: when made, the stack becomes Current() (replacing any earlier one) and is
/// handed to registrationHook. The native-library handler sets the hook while it exists and
/// takes Current() when it starts, so a stack made before it is not missed.
class StackManager : public Component {
 public:
  using RegistrationHook = std::function<void(StackManager&)>;

  /// Hears every stack made; set by the native-library handler, cleared when it goes.
  static inline RegistrationHook registrationHook;
  /// The stack registered last and still alive, or null.
  static StackManager* Current() { return current_; }

  /// Entries in push order; the top is the last.
  std::vector<std::shared_ptr<CallMethod>> pages;

  /// Puts a page's entry on top of the current stack, unless it is the top already (a page
  /// shown twice needs one back press, not two). Nothing without a current stack.
  static void PushUnlessOnTop(const std::shared_ptr<CallMethod>& entry);
  /// Removes the top entry of the current stack, whichever it is.
  static void PopTop();
  /// Removes this entry from the current stack wherever it stands; nothing when it is not there.
  static void Remove(const std::shared_ptr<CallMethod>& entry);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline StackManager* current_ = nullptr;
};

}  // namespace engine
