/*
 * Writes the stored gold total into the text on showing and again at each UpdatingText signal,
 * until hiding disconnects it.
 */
#include "run/effects/CoinsUpdate.h"

#include <string>

#include "platform/ui/Text.h"
#include "state/StaticClass.h"

void CoinsUpdate::OnEnable() {
  mText = GetComponent<engine::Text>();
  subscription_ = StaticClass::UpdatingText.Connect([this] { UpdateText(); });
  // The signal can't tell of changes made while hidden.
  UpdateText();
}

void CoinsUpdate::OnDisable() { subscription_.Disconnect(); }

void CoinsUpdate::UpdateText() {
  if (mText) mText->SetText(std::to_string(StaticClass::GetTotalGold()));
}
