/*
 * Builds the basic elements, labels, buttons and titled popup pages of the common_widgets
 * namespace. Element makes the positioned object, Paint and Label add what is seen, and ButtonWith
 * and PanelPage combine them. Functions of the same names exist in content::widgets, so a file
 * that opens both namespaces can run into ambiguous calls.
 */
#include "content/pages/common/CommonWidgets.h"

#include <utility>

#include "localisation/UITextObserver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content::common_widgets {

using engine::GameObject;
using engine::Transform;

GameObject* Element(Transform* parent, std::string name, const Place& place) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchors(place.anchor, place.anchor);
  // The pivot follows the anchor, so an element anchored to a corner is placed by its own matching
  // corner and grows away from it.
  rect->SetPivot(place.anchor);
  rect->SetSizeDelta(place.size);
  rect->SetAnchoredPosition(place.offset);
  return object;
}

engine::Image* Paint(GameObject* object, engine::Color color, float cornerRadius) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetCornerRadius(cornerRadius);
  return image;
}

GameObject* Plate(Transform* parent, std::string name, const Place& place, engine::Color color, float cornerRadius) {
  GameObject* object = Element(parent, std::move(name), place);
  Paint(object, color, cornerRadius);
  return object;
}

engine::Text* Label(Transform* parent, std::string name, const Place& place, const Words& words) {
  GameObject* object = Element(parent, std::move(name), place);
  auto* text = object->AddComponent<engine::Text>();
  text->SetText(words.key.empty() ? words.text : words.key);
  text->SetFontSize(words.size);
  text->SetColor(words.color);
  text->SetBold(words.bold);
  // The observer receives the key, not the displayed text, so the label can be looked up again for
  // another language.
  if (!words.key.empty()) object->AddComponent<UITextObserver>()->key = words.key;
  return text;
}

GameObject* ButtonWith(Transform* parent, std::string handler, const Place& place, engine::Color color,
                       const Words& words, std::function<void()> onClick) {
  GameObject* object = Element(parent, std::move(handler), place);
  Paint(object, color, place.size.y * 0.3f);
  auto* button = object->AddComponent<engine::Button>();
  if (onClick) button->onClick().Connect(std::move(onClick));
  // The label is as large as the button and centred on it; with neither key nor text, no child is
  // made.
  if (!words.key.empty() || !words.text.empty()) Label(&object->transform(), "Label", {.size = place.size}, words);
  return object;
}

GameObject* PanelPage(Transform* parent, std::string name, engine::Vector2 panelSize, const Words& title,
                      GameObject** panel) {
  // Element places the page as a default-sized box, and the lines below stretch it over its
  // parent. The RectTransform is fetched, not added, because Element has already made one.
  GameObject* page = Element(parent, std::move(name), {});
  auto* rect = page->GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  // The shade covers the whole page and is a raycast target, so presses beside the panel land on
  // it.
  Paint(page, kShade)->SetRaycastTarget(true);
  *panel = Plate(&page->transform(), "Panel", {.size = panelSize}, kPanel, 28.0f);
  Label(&(*panel)->transform(), "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -22.0f}, .size = {panelSize.x - 60.0f, 64.0f}},
        title);
  // The page is returned hidden, so its owner must activate it to show it.
  page->SetActive(false);
  return page;
}

}  // namespace content::common_widgets
