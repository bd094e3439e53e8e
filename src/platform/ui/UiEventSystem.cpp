/*
 * Turns pointer and wheel input into calls on controls. PreUpdate lays out the canvases first so
 * that hit tests use current rectangles, then handles release, press, drag and wheel in that
 * order. The held control and the dragged view are kept between frames as ids and looked up
 * through FindLive, since either may be gone by then. Raycast and ScrollViewAt share WalkHits and
 * try the canvases from the last drawn back to the first.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/InputJournal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

#include <functional>
#include <vector>

namespace engine {
namespace {

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// Walks the shown part of a canvas in drawing order, calling visit for every object whose
// rectangle holds the point. Content scrolled out of a scroll view's viewport is passed over.
void WalkHits(const Transform& t, Vector2 p, const std::function<void(GameObject&)>& visit) {
  GameObject& object = t.gameObject();
  if (!object.activeInHierarchy() || object.destroyed()) return;
  const auto* rt = object.GetComponent<RectTransform>();
  const bool inside = rt && rt->ContainsScreenPoint(p);
  if (inside) visit(object);
  // Elsewhere children are tested even when the point is outside their parent, as they may extend
  // beyond it.
  if (const auto* sv = object.GetComponent<ScrollView>(); sv && sv->isActiveAndEnabled() && !inside) return;
  for (const Transform* child : t.children()) WalkHits(*child, p, visit);
}

// A Selectable decides alone: while it is not interactable, a press passes through even if its
// Image is a raycast target.
bool TakesPresses(const GameObject& object) {
  if (const auto* s = object.GetComponent<Selectable>()) return s->IsInteractable();
  const auto* image = object.GetComponent<Image>();
  return image && image->raycastTarget() && image->isActiveAndEnabled();
}

// An object counts as within itself.
bool IsWithin(const GameObject& object, const GameObject& ancestor) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &ancestor) return true;
  }
  return false;
}

// Gives null for an empty id, without a current engine, or when the component is not found or is
// not a T.
template <typename T>
T* FindLive(std::optional<ComponentId> id) {
  const Engine* engine = Engine::TryCurrent();
  if (!id || !engine) return nullptr;
  return dynamic_cast<T*>(engine->FindComponent(*id));
}

}  // namespace

void UiEventSystem::PreUpdate() {
  for (Canvas* canvas : Canvas::DrawOrder()) canvas->UpdateLayout();
  if (!Input::GetMouseButton(0)) ReleasePressed();
  Vector3 where;
  if (Input::PointerPressedThisFrame(&where)) HandlePress(XY(where));
  HandleDrag();
  HandleWheel();
}

GameObject* UiEventSystem::Raycast(Vector2 pixels) const {
  const auto canvases = Canvas::DrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* top = nullptr;
    WalkHits((*it)->transform(), pixels, [&](GameObject& o) {
      // Visits come in drawing order, so the last match is the one on top.
      if (TakesPresses(o)) top = &o;
    });
    if (top) return top;
  }
  return nullptr;
}

ScrollView* UiEventSystem::ScrollViewAt(Vector2 pixels) const {
  const auto canvases = Canvas::DrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    ScrollView* top = nullptr;
    WalkHits((*it)->transform(), pixels, [&](GameObject& o) {
      auto* sv = o.GetComponent<ScrollView>();
      // A view without content is passed over, so one beneath it can scroll instead.
      if (sv && sv->isActiveAndEnabled() && sv->content()) top = sv;
    });
    if (top) return top;
  }
  return nullptr;
}

void UiEventSystem::HandlePress(Vector2 p) {
  // A release and a new press between two frames: the control of the old press is let go.
  if (auto* held = FindLive<Selectable>(pressed_)) held->SetPressed(false);
  pressed_.reset();
  // An expanded list is served before any hit test: a press on a row sets the value, a press
  // elsewhere only closes the list, and nothing beneath is reached.
  for (Canvas* canvas : Canvas::DrawOrder()) {
    for (Dropdown* d : canvas->gameObject().GetComponentsInChildren<Dropdown>()) {
      if (!d->expanded()) continue;
      if (auto row = d->OptionAt(p)) d->SetValue(*row);
      d->Hide();
      Input::ConsumePointerPress();
      return;
    }
  }

  GameObject* target = Raycast(p);
  ScrollView* view = ScrollViewAt(p);
  // A control drawn over the view but not inside it takes the press without starting a drag.
  if (view && (!target || IsWithin(*target, view->gameObject()))) {
    dragging_ = view->id();
    lastPointer_ = p;
  }
  if (target) {
    // The press may hide or destroy the control, so only its id is kept past Press.
    auto* s = target->GetComponent<Selectable>();
    const std::optional<ComponentId> id = s ? std::optional(s->id()) : std::nullopt;
    if (s && s->Press()) {
      if (auto* still = FindLive<Selectable>(id)) {
        still->SetPressed(true);
        pressed_ = still->id();
        // Passes the position in the press frame itself, so a slider jumps to the pointer at once.
        still->PointerAt(p);
      }
    }
  }
  if (target || view) Input::ConsumePointerPress();
}

void UiEventSystem::HandleDrag() {
  // The press frame is left out because HandlePress has already passed the point on.
  if (auto* held = FindLive<Selectable>(pressed_); held && Input::GetMouseButton(0) &&
                                                    !Input::PointerPressedThisFrame(nullptr)) {
    held->PointerAt(XY(Input::mousePosition()));
  }
  auto* view = FindLive<ScrollView>(dragging_);
  if (!view || !view->isActiveAndEnabled() || !Input::GetMouseButton(0)) {
    dragging_.reset();
    return;
  }
  const Vector2 p = XY(Input::mousePosition());
  const Vector3 scale = view->transform().lossyScale();
  if (scale.x != 0.0f && scale.y != 0.0f) {
    // Turns pixels into canvas units: at a scale of 2, a pointer move of 30 pixels scrolls by 15.
    view->ScrollBy({(p.x - lastPointer_.x) / scale.x, (p.y - lastPointer_.y) / scale.y});
  }
  lastPointer_ = p;
}

void UiEventSystem::HandleWheel() {
  if (wheel_ == 0.0f) return;
  if (ScrollView* view = ScrollViewAt(XY(Input::mousePosition()))) view->Wheel(wheel_);
  // Cleared even when no view was under the pointer, so old steps cannot scroll a view reached
  // later.
  wheel_ = 0.0f;
}

void UiEventSystem::ReleasePressed() {
  if (auto* s = FindLive<Selectable>(pressed_)) s->SetPressed(false);
  pressed_.reset();
  dragging_.reset();
}

// Unlike a pointer press, this leaves the pressed state and any drag alone and passes no position
// to the control.
bool UiEventSystem::Click(GameObject& object) {
  // A control whose scene has just switched in may not have started yet: a tap in a frame
  // comes after Start, and so does this one.
  Engine::Current().RunPendingStarts();
  if (object.destroyed() || !object.activeInHierarchy()) return false;
  auto* s = object.GetComponent<Selectable>();
  return s && s->Press();
}

bool UiEventSystem::Click(std::string_view name) {
  GameObject* object = GameObject::Find(name);
  return object && Click(*object);
}

void UiEventSystem::FeedWheel(float delta) {
  if (InputJournal::listening()) InputJournal::Note({.kind = InputEvent::Kind::Wheel, .x = delta});
  // Steps add up until the next PreUpdate, which applies them as one sum.
  wheel_ += delta;
}

}  // namespace engine
