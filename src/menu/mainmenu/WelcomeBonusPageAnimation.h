#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

/// The welcome bonus page of the main menu: its elements pop in, the claim button pulses, and
/// the claim pays 500 gold once per install, then opens the menu page.
class WelcomeBonusPageAnimation : public engine::Component {
 public:
  static constexpr int kBonus = 500;
  /// Stored as 1 once the bonus has been paid.
  static constexpr std::string_view kClaimedKey = "WelcomeBonusClaimed";

  /// The page's elements, at least seven, in pop-in order; element 6 pulses.
  std::vector<engine::GameObject*> allUI;

  /// Pays the bonus (unless it was paid before) and opens the menu's first page.
  void WelcomeBonus_Claim_Click();
  /// The pulse of element 6.
  void AnimWithDelay();

  /// Whether this install has had its bonus.
  static bool Claimed();

 protected:
  void Start() override;
};
