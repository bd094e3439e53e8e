/*
 * Assembles the interface pieces that pages are made from, each a layer on simpler ones. Element
 * creates an object with a RectTransform, Plate adds a painted image to it, and labels, coins,
 * buttons, bars and popups combine those. The builders attach what they make to the given parent
 * and return a raw pointer for further wiring. The back key helpers instead add a component to an
 * existing page.
 */
#include "content/pages/Widgets.h"

#include <cmath>
#include <utility>

#include "localisation/UITextObserver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/BackKeyEntry.h"
#include "run/effects/CoinsUpdate.h"

namespace content::widgets {

using engine::GameObject;
using engine::Transform;

// Anchor and pivot are the same point, so the offset runs from a point of the parent to the
// matching point of the element. Anchor {1, 1} with offset {-20, -18} puts the element's top-right
// corner 20 left of and 18 below the parent's.
GameObject* Element(Transform* parent, std::string name, const Place& place) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchors(place.anchor, place.anchor);
  rect->SetPivot(place.anchor);
  rect->SetSizeDelta(place.size);
  rect->SetAnchoredPosition(place.offset);
  return object;
}

GameObject* FullScreen(Transform* parent, std::string name) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // With the anchors on opposite corners, the size delta is added to the parent's size, so zero
  // means exactly as large as the parent, also after a resize.
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return object;
}

// Adds a new Image rather than looking for one, so call it once per object; later changes should
// go through the returned image or GetComponent.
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
  // A key wins over plain text when both are given, and is itself shown as the first wording.
  text->SetText(words.key.empty() ? words.text : words.key);
  text->SetFontSize(words.size);
  text->SetColor(words.color);
  text->SetBold(words.bold);
  text->SetAlignment(words.alignment);
  // Only keyed labels get the observer; numbers and other plain values stay as their owner writes
  // them.
  if (!words.key.empty()) object->AddComponent<UITextObserver>()->key = words.key;
  return text;
}

GameObject* Coin(Transform* parent, std::string name, const Place& place) {
  // A radius of half the width gives a disc only if the place is square. The face keeps that
  // ratio: 0.74 of the size, 0.37 as radius.
  GameObject* coin = Plate(parent, std::move(name), place, kGoldDark, place.size.x * 0.5f);
  Plate(&coin->transform(), "Face", {.size = {place.size.x * 0.74f, place.size.y * 0.74f}}, kGold, place.size.x * 0.37f);
  return coin;
}

GameObject* KeyIcon(Transform* parent, std::string name, const Place& place, engine::Color color) {
  GameObject* key = Element(parent, std::move(name), place);
  const float w = place.size.x;
  const float h = place.size.y;
  Transform* root = &key->transform();
  GameObject* ring = Plate(root, "Ring", {.anchor = {0.0f, 0.5f}, .size = {h, h}}, color, h * 0.5f);
  Plate(&ring->transform(), "Hole", {.size = {h * 0.45f, h * 0.45f}}, kPanelDark, h * 0.22f);
  // The shaft starts 0.1 h inside the ring so no gap shows, and ends at the right edge. For 100 by
  // 40 it runs from 36 to 100. The width must exceed 0.9 h, or the shaft's size turns negative.
  Plate(root, "Shaft", {.anchor = {0.0f, 0.5f}, .offset = {h * 0.9f, 0.0f}, .size = {w - h * 0.9f, h * 0.28f}}, color,
        h * 0.1f);
  // The teeth's upper ends lie within the shaft, which reaches 0.14 h below the middle; this one
  // spans 0.04 h to 0.36 h below it.
  Plate(root, "Tooth1", {.anchor = {1.0f, 0.5f}, .offset = {0.0f, -h * 0.2f}, .size = {h * 0.22f, h * 0.32f}}, color);
  Plate(root, "Tooth2", {.anchor = {1.0f, 0.5f}, .offset = {-h * 0.4f, -h * 0.2f}, .size = {h * 0.22f, h * 0.26f}}, color);
  return key;
}

GameObject* ButtonWith(Transform* parent, std::string handler, const Place& place, engine::Color color, const Words& words,
                       std::function<void()> onClick) {
  GameObject* object = Element(parent, std::move(handler), place);
  Paint(object, color, place.size.y * 0.3f);
  auto* button = object->AddComponent<engine::Button>();
  // An empty function is not connected, because calling an empty std::function throws.
  if (onClick) button->onClick().Connect(std::move(onClick));
  // The label becomes the button's first child; BuildTrainSelectionPage relies on that when it
  // fetches child 0.
  if (!words.key.empty() || !words.text.empty()) Label(&object->transform(), "Label", {.size = place.size}, words);
  return object;
}

// panel is written without a check, so it must point to a valid variable. The root is returned
// active.
GameObject* PopupRoot(Transform* parent, std::string name, engine::Vector2 panelSize, GameObject** panel) {
  GameObject* root = FullScreen(parent, std::move(name));
  Paint(root, kShade)->SetRaycastTarget(true);
  *panel = Plate(&root->transform(), "Panel", {.size = panelSize}, kPanel, 28.0f);
  return root;
}

GameObject* PanelPage(Transform* parent, std::string name, engine::Vector2 panelSize, const Words& title,
                      GameObject** panel) {
  GameObject* page = PopupRoot(parent, std::move(name), panelSize, panel);
  Label(&(*panel)->transform(), "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -22.0f}, .size = {panelSize.x - 60.0f, 64.0f}},
        title);
  // Hidden only after the panel and title are in place; callers can go on adding children to the
  // hidden page.
  page->SetActive(false);
  return page;
}

GameObject* CoinBurst(Transform* parent, std::string name, float radius, int coins) {
  GameObject* burst = Element(parent, std::move(name), {.size = {radius * 2.0f, radius * 2.0f}});
  for (int i = 0; i < coins; ++i) {
    // Coins are spread evenly round the circle. With 8 coins and radius 100, coin 2 sits at (0,
    // 100), while coin 1 is drawn in to 65 and lands near (46, 46). With no coins the loop never
    // runs, so nothing is divided by zero.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(coins);
    const float reach = radius * (i % 2 == 0 ? 1.0f : 0.65f);
    Coin(&burst->transform(), "Coin" + std::to_string(i),
         {.offset = {std::cos(angle) * reach, std::sin(angle) * reach}, .size = {28.0f, 28.0f}});
  }
  burst->SetActive(false);
  return burst;
}

engine::Image* FillBar(Transform* parent, std::string name, const Place& place, engine::Color color) {
  // name is copied here and moved only in the next statement; swapping the two would build the
  // back's name from a moved-from string.
  GameObject* back = Plate(parent, name + "Back", place, kPanelDark, place.size.y * 0.5f);
  // Being 8 smaller each way and centred, the fill leaves a dark rim of 4. A place must therefore
  // be larger than 8 in both directions.
  GameObject* fill = Plate(&back->transform(), std::move(name), {.size = {place.size.x - 8.0f, place.size.y - 8.0f}}, color,
                           (place.size.y - 8.0f) * 0.5f);
  auto* image = fill->GetComponent<engine::Image>();
  image->SetType(engine::Image::Type::Filled);
  image->SetFillMethod(engine::Image::FillMethod::Horizontal);
  image->SetFillOrigin(engine::Image::FillOrigin::Left);
  // The bar starts empty; the returned image is the fill, so the owner shows progress by setting
  // its fill amount.
  image->SetFillAmount(0.0f);
  return image;
}

engine::Toggle* CheckBox(Transform* parent, std::string name, const Place& place) {
  GameObject* box = Plate(parent, std::move(name), place, kWhite, 8.0f);
  auto* toggle = box->AddComponent<engine::Toggle>();
  toggle->SetGraphic(Plate(&box->transform(), "Checkmark", {.size = {place.size.x - 14.0f, place.size.y - 14.0f}}, kGreen, 5.0f));
  // Cleared after the check mark is attached, and without notifying listeners, so building the box
  // does not count as a player's change.
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

engine::Slider* SliderBar(Transform* parent, std::string name, const Place& place, engine::Color color) {
  GameObject* track = Plate(parent, std::move(name), place, kPanelDark, place.size.y * 0.5f);
  auto* slider = track->AddComponent<engine::Slider>();
  engine::Image* fill = FillBar(&track->transform(), "Fill", {.size = place.size}, color);
  // The knob stands taller than the track, so that it is easy to see and to grab.
  const float knob = place.size.y * 1.6f;
  // Made after the fill so that it comes later among the track's children.
  GameObject* handle = Plate(&track->transform(), "Knob", {.size = {knob, knob}}, kWhite, knob * 0.5f);
  slider->SetFill(&fill->gameObject());
  slider->SetKnob(handle);
  return slider;
}

engine::Text* GoldTotal(Transform* parent, const Place& place, bool followsGold) {
  GameObject* plate = Plate(parent, "TotalGoldPanel", place, kPanelDark, 18.0f);
  Coin(&plate->transform(), "Coin", {.anchor = {0.0f, 0.5f}, .offset = {10.0f, 0.0f}, .size = {44.0f, 44.0f}});
  // The width leaves 64 on the left for the coin and 10 on the right: 64 + 10 = 74.
  engine::Text* total = Label(&plate->transform(), "TotalGold",
                              {.anchor = {0.0f, 0.5f}, .offset = {64.0f, 0.0f}, .size = {place.size.x - 74.0f, place.size.y - 8.0f}},
                              {.text = "0", .size = 36.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  if (followsGold) total->gameObject().AddComponent<CoinsUpdate>();
  return total;
}

void OnBackPress(GameObject* page, std::vector<std::string> buttons) {
  // The names are looked up at each press, not now, so the buttons may be added after this call.
  // The handler owns its copy of the list.
  OnBack(page, [page, buttons = std::move(buttons)] {
    for (const std::string& name : buttons) {
      const Transform* found = page->transform().Find(name);
      auto* button = found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
      // Missing objects and those without a Button are passed over; the first button whose Press
      // returns true ends the search, so the order of names is their priority.
      if (button && button->Press()) return;
    }
  });
}

// Each call adds another BackKeyEntry instead of replacing the handler, so give a page either this
// or OnBackPress, once.
void OnBack(GameObject* page, std::function<void()> onBack) { page->AddComponent<engine::BackKeyEntry>()->onBack = std::move(onBack); }

}  // namespace content::widgets
