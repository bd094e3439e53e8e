/*
 * Builds the promoted games' corner icon and the full-screen slider page, and connects both to
 * their controllers. SliderMenuAdHandler sits on the root and owns opening and closing: it
 * receives the icon's image, the slider page and the holder for the dots. SliderView_Korvane sits
 * on the page and receives the scroll view, its content and a function that makes one item. No
 * items are built here, so the slider starts empty. Both parts start hidden.
 */
#include "content/pages/CrossPromotion.h"

#include "content/pages/Widgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "services/promotion/SliderView_Item_korvane.h"
#include "services/promotion/SliderView_Korvane.h"

namespace content::promotion {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace widgets;

// Shared by the viewport, the content, each item and the controller, so that one item fills the
// viewport exactly. Changing it in only one of those places would break that match.
constexpr float kReferenceWidth = 1280.0f;
constexpr float kSliderHeight = 560.0f;
constexpr engine::Vector2 kPictureSize{860.0f, 440.0f};
constexpr Color kPictureBack = Color::FromRgb(0x0b1220);

// Takes the handler because the button calls it and because the handler needs the button's
// picture. The holder is hidden as a whole, so rim, button and caption appear together.
GameObject* BuildSideIcon(Transform* parent, SliderMenuAdHandler* handler) {
  // Bottom-left corner, below the menu's left column and beside the result pages' panels.
  GameObject* holder = Plate(parent, "MoreGamesSide", {.anchor = {0.0f, 0.0f}, .offset = {28.0f, 18.0f}, .size = {150.0f, 158.0f}},
                             kPanelDark, 22.0f);
  Transform* h = &holder->transform();
  Plate(h, "IconRim", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -8.0f}, .size = {112.0f, 112.0f}}, kGold, 22.0f);
  // The rim is 112 wide and starts 8 below the top; the button is 104 wide and starts 12 below.
  // That leaves 4 units of gold on every side.
  GameObject* icon = ButtonWith(h, "OnIconClick", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -12.0f}, .size = {104.0f, 104.0f}},
                                kWhite, {}, [handler] { handler->OnIconClick(); });
  // The button's own image is what the handler gets, so the picture shown is also the surface that
  // is pressed.
  auto* picture = icon->GetComponent<engine::Image>();
  picture->SetCornerRadius(18.0f);
  Label(h, "Caption", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 6.0f}, .size = {146.0f, 30.0f}},
        {.key = "More Games", .size = 20.0f, .color = kGold});
  handler->SliderMenuAdIcon = picture;
  holder->SetActive(false);
  return holder;
}

/// One slider item: the game's large picture above its store button.
GameObject* SliderItem(Transform* parent) {
  // Items are made while the page runs: their labels must be keyed before they wake.
  engine::Engine::Current().BeginConstruction();
  GameObject* item = Element(parent, "SliderItem", {.size = {kReferenceWidth, kSliderHeight}});
  auto* controller = item->AddComponent<SliderView_Item_korvane>();
  Transform* t = &item->transform();
  // The frame is 876 x 456, a border of 8 around the picture. It ends 462 below the item's top,
  // and the button begins at 560 - 8 - 78 = 474, leaving a gap of 12.
  GameObject* frame = Plate(t, "Frame", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -6.0f},
                                         .size = {kPictureSize.x + 16.0f, kPictureSize.y + 16.0f}},
                            kPictureBack, 26.0f);
  controller->picture = Paint(Element(&frame->transform(), "Picture", {.size = kPictureSize}), kWhite, 20.0f);
  ButtonWith(t, "DownloadNow", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 8.0f}, .size = {340.0f, 78.0f}}, kGreen,
             {.key = "Download Now", .size = 36.0f}, [controller] { controller->DownloadNow(); });
  engine::Engine::Current().EndConstruction();
  return item;
}

// Returns the page and hands its controller back through slider, which must not be null because it
// is written without a check.
GameObject* BuildSliderPage(Transform* parent, SliderMenuAdHandler* handler, SliderView_Korvane** slider) {
  GameObject* page = FullScreen(parent, "SliderMenuAd");
  // The shade takes presses itself, so they do not reach whatever lies under the slider.
  Paint(page, kShade)->SetRaycastTarget(true);
  Transform* p = &page->transform();
  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -28.0f}, .size = {700.0f, 64.0f}},
        {.key = "You May Also Like", .size = 48.0f, .color = kGold});

  GameObject* viewport = Element(p, "ScrollView", {.offset = {0.0f, -10.0f}, .size = {kReferenceWidth, kSliderHeight}});
  auto* view = viewport->AddComponent<engine::ScrollView>();
  view->SetVertical(false);
  view->SetHorizontal(true);
  // Anchored to the viewport's left edge and one item wide to begin with.
  GameObject* content = Element(&viewport->transform(), "Content", {.anchor = {0.0f, 0.5f}, .size = {kReferenceWidth, kSliderHeight}});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  view->SetContent(contentRect);

  auto* controller = page->AddComponent<SliderView_Korvane>();
  controller->Content = contentRect;
  controller->ScrollView = view;
  // A function, not a template object: it is called with a parent and returns a finished item,
  // which is why SliderItem opens its own construction bracket.
  controller->itemTemplate = SliderItem;
  controller->referenceWidth = kReferenceWidth;
  controller->CheckedImage = kGold;
  controller->UnCheckedImage = {1.0f, 1.0f, 1.0f, 0.35f};

  // 860 / 2 + 70 = 500 from the centre. A 96 wide arrow then begins at 452, clear of the frame's
  // edge at 438.
  const float arrowX = kPictureSize.x / 2.0f + 70.0f;
  ButtonWith(p, "Arrow_Left", {.offset = {-arrowX, 40.0f}, .size = {96.0f, 96.0f}}, kBlue, {.text = "<", .size = 56.0f},
             [controller] { controller->Arrow("Left"); });
  ButtonWith(p, "Arrow_Right", {.offset = {arrowX, 40.0f}, .size = {96.0f, 96.0f}}, kBlue, {.text = ">", .size = 56.0f},
             [controller] { controller->Arrow("Right"); });
  ButtonWith(p, "OnSliderAdClose", {.anchor = {1.0f, 1.0f}, .offset = {-28.0f, -24.0f}, .size = {80.0f, 80.0f}}, kRed,
             {.text = "X", .size = 44.0f}, [handler] { handler->OnSliderAdClose(); });
  // An empty holder; it goes to the handler, not to the slider's controller.
  handler->Dots = Element(p, "Dots", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 22.0f}, .size = {400.0f, 24.0f}});

  page->SetActive(false);
  *slider = controller;
  return page;
}

}  // namespace

// The handler is made first because both builders capture it. The slider page comes after the
// icon, so it draws over it, and can be given to the handler only once it exists.
CrossPromotion BuildCrossPromotion(Transform* parent) {
  CrossPromotion built;
  built.root = FullScreen(parent, "CrossPromotion");
  built.handler = built.root->AddComponent<SliderMenuAdHandler>();
  built.sideIcon = BuildSideIcon(&built.root->transform(), built.handler);
  built.sliderPage = BuildSliderPage(&built.root->transform(), built.handler, &built.slider);
  built.handler->SliderMenuAd = built.sliderPage;
  return built;
}

}  // namespace content::promotion
