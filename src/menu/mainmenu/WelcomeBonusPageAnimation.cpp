/*
 * Pops the page's elements in, then pulses one of them until the claim. The claim checks a stored
 * flag, pays at most once and passes control to the menu.
 */
#include "menu/mainmenu/WelcomeBonusPageAnimation.h"

#include "menu/mainmenu/MenuManager.h"
#include "menu/MenuServices.h"
#include "menu/mainmenu/PageButtonsScaleIn.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "state/StaticClass.h"

namespace {

constexpr std::size_t kPulsingElement = 6;

}  // namespace

bool WelcomeBonusPageAnimation::Claimed() { return engine::Settings::GetInt(kClaimedKey, 0) == 1; }

void WelcomeBonusPageAnimation::Start() {
  PageButtonsScaleIn(allUI);
  // Waits until element 6 has grown: it starts at 6 * 0.05 = 0.30 s and takes 0.25 s, so it is
  // done at 0.55 s.
  Invoke("AnimWithDelay", 0.85f, [this] { AnimWithDelay(); });
  menu_services::ReportPage("welcomebonus_page");
}

void WelcomeBonusPageAnimation::AnimWithDelay() {
  if (allUI.size() <= kPulsingElement || !allUI[kPulsingElement]) return;
  // The target is the page's own scale plus 0.15, so 1.15 for a page at scale 1.
  const engine::Vector3 grown = transform().localScale() + engine::Vector3{0.15f, 0.15f, 0.15f};
  engine::Tween::ScaleTo(allUI[kPulsingElement],
                         {.to = grown, .time = 0.3f, .ease = engine::EaseType::linear, .loop = engine::LoopType::pingPong});
}

void WelcomeBonusPageAnimation::WelcomeBonus_Claim_Click() {
  // Stored before paying, so the bonus can never be paid twice.
  if (!Claimed()) {
    engine::Settings::SetInt(kClaimedKey, 1);
    StaticClass::AddGold(kBonus, true);
  }
  // Also reached when the bonus was paid before: the page closes without adding gold.
  if (MenuManager::Instance) MenuManager::Instance->ShowPage(0);
  gameObject().SetActive(false);
  menu_services::ReportPage("welcomebonus_page_claim");
}
