/*
 * Builds a covering page from ordinary game objects on its own canvas and remembers only the id of
 * the root. Show removes the previous page, creates the canvas, backdrop, title, lines and close
 * button beneath a new root, and stores the new id last. The button and the back key destroy the
 * page without telling this object, so root() looks the id up again at each call instead of
 * keeping a pointer.
 */
#include "social/playgames/PlayGamesOverlay.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/BackKeyEntry.h"

namespace {

// Over every page and toast of the game, under a running advert.
constexpr int kSortOrder = 29500;
constexpr float kLineHeight = 56.0f;

// The same point serves as both anchors and the pivot, so the offset runs from that point of the
// parent to the same point of the element. An anchor of {1, 1} with an offset of {-40, -40} puts
// the element's top right corner 40 units in from the parent's.
engine::GameObject* Element(engine::Transform* parent, std::string name, engine::Vector2 anchor,
                            engine::Vector2 size, engine::Vector2 offset) {
  engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  return object;
}

void Label(engine::GameObject* object, std::string text, float size, bool bold) {
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  label->SetBold(bold);
}

}  // namespace

// An object that is still found but already marked destroyed counts as gone, so callers do not get
// a page that is on its way out.
engine::GameObject* PlayGamesOverlay::root() const {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine || !root_.valid()) return nullptr;
  engine::GameObject* object = engine->FindObject(root_);
  return object && !object->destroyed() ? object : nullptr;
}

void PlayGamesOverlay::Close() {
  if (engine::GameObject* object = root()) engine::Destroy(object);
  root_ = {};
}

void PlayGamesOverlay::Show(const std::string& title, const std::vector<std::string>& lines) {
  Close();
  // Close has already cleared the id, so without an engine root() stays null.
  if (!engine::Engine::TryCurrent()) return;
  engine::GameObject* rootObject = engine::GameObject::Create("PlayGamesCanvas");
  engine::DontDestroyOnLoad(rootObject);
  rootObject->AddComponent<engine::RectTransform>();
  rootObject->AddComponent<engine::Canvas>()->SetSortOrder(kSortOrder);

  engine::GameObject* backdrop = engine::GameObject::Create("PlayGamesBackdrop", &rootObject->transform());
  auto* backdropRect = backdrop->AddComponent<engine::RectTransform>();
  backdropRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  auto* shade = backdrop->AddComponent<engine::Image>();
  shade->SetColor(engine::Color::FromRgb(0x10301f, 0.96f));
  // The game below takes no presses while the page covers it.
  shade->SetRaycastTarget(true);

  Label(Element(&rootObject->transform(), "PlayGamesTitle", {0.5f, 1.0f}, {900.0f, 90.0f}, {0.0f, -110.0f}), title,
        48.0f, true);
  const std::size_t shown = std::min(lines.size(), kMaxLines);
  for (std::size_t i = 0; i < shown; ++i) {
    const float y = -220.0f - kLineHeight * static_cast<float>(i);
    Label(Element(&rootObject->transform(), "PlayGamesLine" + std::to_string(i), {0.5f, 1.0f}, {900.0f, kLineHeight},
                  {0.0f, y}),
          lines[i], 30.0f, false);
  }

  engine::GameObject* close =
      Element(&rootObject->transform(), "PlayGamesCloseButton", {1.0f, 1.0f}, {90.0f, 90.0f}, {-40.0f, -40.0f});
  close->AddComponent<engine::Image>()->SetColor(engine::Color::FromRgb(0x2f5d43));
  // The page may outlive the client that showed it; the button only needs the page itself.
  auto closePage = [id = rootObject->id()] {
    // The id is looked up at each press, so a second press, or one after the page was replaced,
    // finds nothing to destroy. root_ keeps the old id here, which root() then answers with null.
    engine::Engine* engine = engine::Engine::TryCurrent();
    engine::GameObject* page = engine ? engine->FindObject(id) : nullptr;
    if (page && !page->destroyed()) engine::Destroy(page);
  };
  close->AddComponent<engine::Button>()->onClick().Connect(closePage);
  // Over the scene's pages, the back key closes it as on the phone.
  rootObject->AddComponent<engine::BackKeyEntry>()->onBack = closePage;
  auto* closeLabel = engine::GameObject::Create("PlayGamesCloseLabel", &close->transform());
  auto* closeLabelRect = closeLabel->AddComponent<engine::RectTransform>();
  // The whole button: made at its parent's pivot, the button's top right corner, it is moved
  // onto its own anchors.
  closeLabelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  closeLabelRect->SetSizeDelta({0.0f, 0.0f});
  closeLabelRect->SetAnchoredPosition({0.0f, 0.0f});
  Label(closeLabel, "X", 48.0f, true);
  root_ = rootObject->id();
}
