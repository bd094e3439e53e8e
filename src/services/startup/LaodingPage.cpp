/*
 * Loads the next scene behind a progress page. Enabling the page empties the bar, starts the load
 * coroutine and picks one hint; the coroutine holds the new scene's activation back until progress
 * reaches 0.9, and refreshes the bar and the percentage once per frame.
 */
#include "services/startup/LaodingPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StaticClass.h"

namespace {

/// A whole number with thousands grouped by commas, as the "n0" format writes it.
std::string GroupedWholeNumber(float value) {
  const long rounded = std::lround(value);
  const std::string digits = std::to_string(std::labs(rounded));
  std::string out = rounded < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits left, this one included, are a multiple of three: in 1234567
    // that is at i = 1 (six left) and i = 4 (three left), giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

void LaodingPage::OnEnable() {
  if (fillImage) fillImage->SetFillAmount(0.0f);
  StartCoroutine(LoadAsync());
  for (engine::GameObject* hint : allHints) {
    if (hint) hint->SetActive(false);
  }
  if (!allHints.empty()) {
    engine::GameObject* hint = allHints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(allHints.size())))];
    if (hint) hint->SetActive(true);
  }
}

engine::Routine LaodingPage::LoadAsync() {
  co_await engine::EndOfFrame{};
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(StaticClass::sceneNameToLoad);
  operation->SetAllowSceneActivation(false);
  while (!operation->isDone()) {
    ShowProgress(operation->progress());
    if (operation->progress() == 0.9f) operation->SetAllowSceneActivation(true);
    co_await engine::NextFrame{};
  }
}

void LaodingPage::ShowProgress(float loadProgress) {
  // Loading counts as complete at 0.9, so progress is rescaled: 0.45 shows as 50%, 0.9 and above
  // as 100%.
  const float p = std::clamp(loadProgress / 0.9f, 0.0f, 1.0f);
  if (percentText) percentText->SetText(GroupedWholeNumber(p * 100.0f) + "%");
  if (fillImage) fillImage->SetFillAmount(p);
}
