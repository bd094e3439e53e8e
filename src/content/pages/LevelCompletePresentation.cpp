#include "content/pages/LevelCompletePresentation.h"

#include "outcome/PopupsHandler.h"
#include "platform/core/GameObject.h"

namespace content {

void LevelCompletePresentation::OnEnable() {
  if (!handler) return;
  handler->ArrangeLCBtns();
  // A bonus level offers the triple reward instead of the double one, in the double's slot.
  if (handler->levelComplete_ThribleRewardBtn && handler->levelComplete_DoubleRewardBtn) {
    engine::Transform& from = handler->levelComplete_DoubleRewardBtn->transform();
    engine::Transform& to = handler->levelComplete_ThribleRewardBtn->transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalScale(from.localScale());
  }
  PopupsHandler* pages = handler;
  Invoke("SetStars", starsDelay, [pages] { pages->SetStars(); });
  handler->StartCoroutine(handler->ShowStampAnimation(stampDelay));
  Invoke("CheckLevelUP", levelUpDelay, [pages] { pages->CheckLevelUP(); });
}

}  // namespace content
