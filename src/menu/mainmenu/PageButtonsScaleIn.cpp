/*
 * Starts one growing tween per button, each a little later than the one before, so a page fills in
 * list order.
 */
#include "menu/mainmenu/PageButtonsScaleIn.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void PageButtonsScaleIn(const std::vector<engine::GameObject*>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // A null entry still uses its turn: the delay follows the index, so button 3 starts at 0.15 s
    // regardless.
    if (!buttons[i]) continue;
    engine::Tween::ScaleFrom(buttons[i], {.from = engine::Vector3::zero(),
                                          .time = 0.25f,
                                          .delay = 0.05f * static_cast<float>(i),
                                          .ease = engine::EaseType::easeInOutBack,
                                          .decoration = true});
  }
}
