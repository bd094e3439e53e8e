/*
 * Builds a row of pictures with matching page dots and moves it so that the chosen one is in view.
 * Start makes the items once; after that Update follows the pointer, and Release turns the end of
 * a drag into a choice of ShowingItem. Glide then moves the content a step per frame and repaints
 * the dots. delta.x serves both as the drag's last movement and as the glide's speed, so each
 * stage must leave a usable value in it.
 */
#include "services/promotion/SliderView_Korvane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/promotion/PromotionData.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "services/promotion/SliderView_Item_korvane.h"
#include "state/GameData.h"

namespace {

constexpr float kOpeningSpeed = 100.0f;
constexpr float kSlowestFlick = 30.0f;
constexpr float kSettleSpeed = 50.0f;
constexpr float kFastestFlick = 100.0f;
constexpr float kDotSpacing = 1.8f;

engine::Vector2 Point(engine::Vector3 p) { return {p.x, p.y}; }

}  // namespace

void SliderView_Korvane::Awake() { Instance = this; }

void SliderView_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SliderView_Korvane::OnEnable() {
  // Glide moves by this speed, so the content can reach ShowingItem before there has been any
  // touch.
  delta.x = kOpeningSpeed;
  // A press that was under way when the page closed must not decide anything now.
  isDragging = false;
}

void SliderView_Korvane::Start() { MakeItems(); }

void SliderView_Korvane::MakeItems() {
  const GameData* data = promotion_services::LocalGameData();
  if (!Content || !itemTemplate || !data || !data->miniMoregames) return;
  const auto& games = *data->miniMoregames;
  for (std::size_t i = 0; i < games.size(); ++i) {
    if (promotion_services::IsInstalled(games[i])) continue;
    engine::GameObject* object = itemTemplate(&Content->transform());
    auto* item = object ? object->GetComponent<SliderView_Item_korvane>() : nullptr;
    if (!item) continue;
    object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
      rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
      rect->SetPivot({0.5f, 0.5f});
      // The slot counts items made so far, while the picture below is numbered by the full list.
      // If game 0 is installed, game 1 sits at 1280 * 0.5 = 640 and shows picture 1.
      rect->SetAnchoredPosition({referenceWidth * (static_cast<float>(items.size()) + 0.5f), 0.0f});
    }
    item->SetPicture(promotion_services::PicturePath(static_cast<int>(i)));
    items.push_back(item);
  }
  Content->SetSizeDelta({referenceWidth * static_cast<float>(items.size()), Content->sizeDelta().y});
  // The side icon may have set ShowingItem before the items existed, so its range is checked only
  // now.
  if (ShowingItem < 0 || static_cast<std::size_t>(ShowingItem) >= items.size()) ShowingItem = 0;
  // Dots come after all items, because MakeDot centres the row on the final item count.
  for (std::size_t i = 0; i < items.size(); ++i) MakeDot(static_cast<int>(i));
  PreviousItem = ShowingItem;
  PaintDot(ShowingItem, true);
}

void SliderView_Korvane::MakeDot(int index) {
  const SliderMenuAdHandler* side = SliderMenuAdHandler::Instance;
  if (!side || !side->Dots) return;
  engine::GameObject* dot = engine::GameObject::Create("Dot" + std::to_string(index), &side->Dots->transform());
  auto* rect = dot->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({dotSize, dotSize});
  // Three dots of size 18 have their middle at index 1 and land at -32.4, 0 and 32.4.
  const float middle = (static_cast<float>(items.size()) - 1.0f) / 2.0f;
  rect->SetAnchoredPosition({(static_cast<float>(index) - middle) * dotSize * kDotSpacing, 0.0f});
  auto* image = dot->AddComponent<engine::Image>();
  image->SetCornerRadius(dotSize / 2.0f);
  image->SetColor(UnCheckedImage);
  dots_.push_back(image);
}

void SliderView_Korvane::PaintDot(int index, bool checked) {
  if (index < 0 || static_cast<std::size_t>(index) >= dots_.size()) return;
  dots_[static_cast<std::size_t>(index)]->SetColor(checked ? CheckedImage : UnCheckedImage);
}

void SliderView_Korvane::Update() {
  engine::Vector3 pressedAt;
  // The press counts even when a control under it took it: the items' store buttons cover
  // much of the slider.
  if (engine::Input::PointerPressedThisFrame(&pressedAt)) {
    firstPos = lastPos = Point(pressedAt);
    // A click released within its own frame never moves while held: the speed of the last
    // flick must not decide it.
    delta = {};
    isDragging = true;
  }
  if (isDragging) {
    const engine::Vector2 current = Point(engine::Input::mousePosition());
    if (engine::Input::GetMouseButton(0)) {
      // Only written while the button is held, so on the release frame it still has the last
      // movement.
      delta = current - lastPos;
      lastPos = current;
    } else {
      Release(current);
    }
  }
  // Runs in the release frame too, but not during a drag, when it would pull the content away from
  // the finger.
  if (!isDragging) Glide();
}

void SliderView_Korvane::Release(engine::Vector2 point) {
  if (delta.x > 0.0f) {
    Choose(-1);
  } else if (delta.x < 0.0f) {
    Choose(1);
  } else {
    // The pointer was at rest when released, so the whole drag decides: on a screen 1080 wide it
    // must pass 270, and -300 chooses the next item.
    const float drag = point.x - firstPos.x;
    const float quarter = static_cast<float>(engine::Screen::width()) / 4.0f;
    if (drag > quarter) Choose(-1);
    if (drag < -quarter) Choose(1);
    delta.x = kSettleSpeed;
  }
  // Direction has been used by now, so the sign may go: a slow -12 becomes 50.
  if (std::abs(delta.x) < kSlowestFlick) delta.x = kSettleSpeed;
  if (delta.x > kFastestFlick) delta.x = kFastestFlick;
  isDragging = false;
}

void SliderView_Korvane::Choose(int step) {
  const int count = static_cast<int>(items.size());
  if (count == 0) return;
  // The remainder of a negative number is negative in C++, hence the added count: from item 0 of
  // 3, a step of -1 gives -1, then 2.
  ShowingItem = ((ShowingItem + step) % count + count) % count;
}

void SliderView_Korvane::Arrow(const std::string& direction) {
  if (direction == "Left") Choose(-1);
  if (direction == "Right") Choose(1);
}

void SliderView_Korvane::Glide() {
  if (Content) {
    const float target = -static_cast<float>(ShowingItem) * referenceWidth;
    const float x = Content->anchoredPosition().x;
    const float step = std::abs(delta.x);
    // Limiting the step stops the content from overshooting: at -1250 with target -1280 and speed
    // 50 it moves just 30. The speed is made absolute because clamp needs its lower bound first.
    Content->SetAnchoredPosition({x + std::clamp(target - x, -step, step), 0.0f});
  }
  // Comparing here also catches a ShowingItem set from outside, such as by the side icon.
  if (ShowingItem != PreviousItem) {
    PaintDot(ShowingItem, true);
    PaintDot(PreviousItem, false);
    PreviousItem = ShowingItem;
  }
}
