#include "run/effects/DestroyEffectItself.h"

#include "platform/core/GameObject.h"

void DestroyEffectItself::OnEnable() {
  // Shown again before the last call ran: the 5 seconds count from this showing.
  CancelInvoke("HideItself");
  Invoke("HideItself", 5.0f, [this] { gameObject().SetActive(false); });
}
