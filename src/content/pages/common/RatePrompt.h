#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class RatePopHandler;
class RatePopUp_Korvane;

namespace content {

/// The run scene's rate prompt as the page manager holds it; objects live as long as parent.
struct RatePrompt {
  /// Always shown, no picture: carries the handler that decides whether the popup opens.
  engine::GameObject* root = nullptr;
  RatePopHandler* handler = nullptr;
  /// The five-star popup, hidden (the handler's RatePopObj).
  engine::GameObject* popup = nullptr;
  RatePopUp_Korvane* rate = nullptr;
};

/// Builds the rate prompt under parent (a full-screen element of the 1280 x 720 canvas): five
/// star buttons named "0" to "4", the rate and thank-you confirmations (the rate one shows until
/// a star is chosen) and the later button, each named after its handler.
RatePrompt BuildRatePrompt(engine::Transform* parent);

}  // namespace content
