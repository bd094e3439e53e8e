#include "services/native/ToastPopupScript.h"

#include "localisation/LanguageHandler.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

std::string FirstWord(std::string_view text) {
  const auto start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return "";
  const auto end = text.find_first_of(" \t\r\n", start);
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace

std::string ToastPopupScript::PanelText(std::string_view text) {
  // The gold operation itself says "Gold Added Successfully"; it is treated like the older
  // coin wording so that its amount is kept rather than lost in a failed whole-text lookup.
  if (text.find("Coins added Sucessfully") != std::string_view::npos ||
      text.find("Gold Added Successfully") != std::string_view::npos) {
    return FirstWord(text) + " " + LanguageHandler::GetCurrentLanguageText("Gold Added Successfully");
  }
  if (text.find("Diamond Added Successfully") != std::string_view::npos) {
    return FirstWord(text) + " " + LanguageHandler::GetCurrentLanguageText("Diamond Added Successfully");
  }
  return LanguageHandler::GetCurrentLanguageText(text);
}

void ToastPopupScript::Awake() {
  if (Instance && Instance != this) {
    engine::Transform* parent = transform().parent();
    engine::Destroy(parent ? &parent->gameObject() : &gameObject());
    return;
  }
  Instance = this;
  engine::Transform* parent = transform().parent();
  engine::DontDestroyOnLoad(parent ? &parent->gameObject() : &gameObject());
}

void ToastPopupScript::Start() {
  if (auto* rect = GetComponent<engine::RectTransform>()) panelRect_ = rect->rect();
  if (!toastText) toastText = gameObject().GetComponentInChildren<engine::Text>(true);
}

void ToastPopupScript::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ToastPopupScript::ShowToast(const std::string& text) {
  if (toastText) toastText->SetText(PanelText(text));
  auto* rect = GetComponent<engine::RectTransform>();
  if (!panelRect_ || !rect) return;
  // The slide works on the anchored height; the tween moves the local position, which differs
  // from it by a fixed offset.
  const float offset = transform().localPosition().y - rect->anchoredPosition().y;
  engine::Tween::CancelAll(gameObject());
  // The toast also appears over a paused game, so it runs on unscaled time.
  engine::Tween::MoveTo(gameObject(), {.to = {0.0f, kShownY + offset, 0.0f},
                                       .axes = engine::Axes::y,
                                       .time = 0.5f,
                                       .delay = 0.5f,
                                       .ease = engine::EaseType::easeOutBack,
                                       .isLocal = true,
                                       .ignoreTimeScale = true,
                                       .decoration = true});
  engine::Tween::MoveTo(gameObject(), {.to = {0.0f, kHiddenY + offset, 0.0f},
                                       .axes = engine::Axes::y,
                                       .time = 0.5f,
                                       .delay = 2.0f,
                                       .ease = engine::EaseType::easeInBack,
                                       .isLocal = true,
                                       .ignoreTimeScale = true,
                                       .decoration = true});
}
