#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace engine {
class GameObject;
}

/// A page whose elements scale in, one after another, each time it opens, and scale out
/// together when it is closed.
class PageTweening : public engine::Component {
 public:
  /// The ease curves by their stored numbers (0 easeInQuad … 21 linear … 32 punch).
  using EaseType = engine::EaseType;
  enum class TweenType : int {
    /// Scales the elements in when the page opens.
    Default = 0,
    /// Only puts the elements back at full size when the page opens.
    Other = 1,
  };

  /// The elements that scale, in their order of appearance.
  std::vector<engine::GameObject*> allUI;
  /// Seconds per element tween.
  float tweenTime = 0.35f;
  /// Opening: element i waits tweendelay × i seconds. Closing: every element waits tweendelay.
  float tweendelay = 0.35f;
  bool isLocal = false;
  TweenType tweenType = TweenType::Default;
  EaseType easeTypeIn = EaseType::easeOutBack;
  EaseType easeTypeOut = EaseType::easeInBack;

  /// Scales every element to nothing; the first to get there closes the page (CloseUI).
  void ClosePage();
  /// Hides the page and puts every element back at full size, ready for the next opening.
  void CloseUI();

 protected:
  void OnEnable() override;

 private:
  void CancelRunning();

  std::vector<engine::TweenHandle> running_;
};
