#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "support/TestSupport.h"

#include <string>

namespace ui_test {

/// An engine with the UI event system, a 1280 x 720 screen and one canvas.
class UiScene : public testing_support::SteppedEngine {
 public:
  explicit UiScene(int width = 1280, int height = 720) {
    engine::Screen::SetSize(width, height);
    events = &engine().AddSystem<engine::UiEventSystem>();
    canvas = MakeCanvas("Canvas");
  }

  engine::Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
    auto* c = engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
    c->SetSortOrder(sortOrder);
    return c;
  }

  /// A centre-anchored element at anchoredPosition `at` with size `size`.
  engine::RectTransform* Element(const std::string& name, engine::Transform& parent, engine::Vector2 at,
                                 engine::Vector2 size) {
    auto* rt = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
  }

  /// A button that counts its clicks into *clicks.
  engine::Button* MakeButton(const std::string& name, engine::Transform& parent, engine::Vector2 at, int* clicks,
                             engine::Vector2 size = {200, 100}) {
    auto* button = Element(name, parent, at, size)->gameObject().AddComponent<engine::Button>();
    button->onClick().Connect([clicks] { ++*clicks; });
    return button;
  }

  /// A press and release at a point in screen pixels, one frame long.
  void Tap(float x, float y) {
    engine::Input::FeedPointerDown(x, y);
    Frames(1);
    engine::Input::FeedPointerUp(x, y);
  }

  engine::UiEventSystem* events = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
