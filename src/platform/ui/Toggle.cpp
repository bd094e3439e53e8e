/*
 * Holds an on/off state, shows or hides the linked object to match, and signals real changes.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // Raised after the state and graphic are updated, so a listener that reads the toggle finds the
  // new value.
  onValueChanged_(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetGraphic(GameObject* graphic) {
  graphic_ = graphic ? graphic->id() : ObjectId{};
  ShowGraphic();
}

GameObject* Toggle::graphic() const {
  const Engine* engine = Engine::TryCurrent();
  return engine && graphic_.valid() ? engine->FindObject(graphic_) : nullptr;
}

void Toggle::ShowGraphic() {
  if (GameObject* g = graphic()) g->SetActive(isOn_);
}

}  // namespace engine
