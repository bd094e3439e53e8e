/*
 * Builds a scene's loading page as a switched-off child of the canvas and hands the component on
 * it the bar, the percent text and the hint objects it works with. The caller gets the page and
 * that component back together.
 */
#include "content/pages/common/LoadingPage.h"

#include <string>

#include "content/pages/Widgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "services/startup/LaodingPage.h"

namespace content {

using namespace widgets;

LoadingPage BuildLoadingPage(engine::Transform* canvas) {
  engine::GameObject* page = FullScreen(canvas, "LoadingPage");
  Paint(page, kShade)->SetRaycastTarget(true);
  page->SetActive(false);
  // The back key waits while the next scene loads.
  OnBackPress(page, {});
  auto* loading = page->AddComponent<LaodingPage>();
  engine::Transform* p = &page->transform();
  Label(p, "Title", {.offset = {0.0f, 90.0f}, .size = {600.0f, 80.0f}}, {.key = "Loading...", .size = 52.0f});
  loading->fillImage = FillBar(p, "BarFill", {.size = {640.0f, 34.0f}}, kGold);
  loading->percentText = Label(p, "Percent", {.offset = {0.0f, -50.0f}, .size = {200.0f, 50.0f}}, {.text = "0%", .size = 34.0f});
  const Place hintPlace{.anchor = {0.5f, 0.0f}, .offset = {0.0f, 90.0f}, .size = {1000.0f, 60.0f}};
  int index = 0;
  for (const char* hint : {"Tap To Switch Lane", "Watch Video", "Free Gold"}) {
    // Hint0 to Hint2 share one place near the bottom edge, so two of them showing at once would
    // print over each other.
    loading->allHints.push_back(
        &Label(p, "Hint" + std::to_string(index++), hintPlace, {.key = hint, .size = 30.0f, .bold = false})->gameObject());
  }
  return {.page = page, .loading = loading};
}

}  // namespace content
