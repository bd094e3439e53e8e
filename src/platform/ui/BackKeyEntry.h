#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"

namespace engine {

struct CallMethod;

/// Puts its page on the scene's back-button stack while the page is shown, so that the back
/// key runs onBack while this page is the top-most one open. Hiding the page takes its entry
/// off, wherever it stands. An empty onBack makes the back key do nothing over the page (one
/// that must be answered, or a loading page).
class BackKeyEntry : public Component {
 public:
  std::function<void()> onBack;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<CallMethod> entry_;
};

}  // namespace engine
