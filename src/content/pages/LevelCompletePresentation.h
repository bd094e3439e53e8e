#pragma once

#include "platform/core/Component.h"

class PopupsHandler;

namespace content {

/// The level complete page's presentation: each time the page is shown it places the
/// buttons, fills the stars once the stored level has been raised, stamps the page with the
/// high-score sound and checks for a level-up once the stars have landed.
class LevelCompletePresentation : public engine::Component {
 public:
  PopupsHandler* handler = nullptr;
  /// Seconds after the page is shown.
  float starsDelay = 0.3f;
  float stampDelay = 1.1f;
  float levelUpDelay = 1.6f;

 protected:
  void OnEnable() override;
};

}  // namespace content
