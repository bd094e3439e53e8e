/*
 * Works out what a user could see and press, from a snapshot taken at construction. The
 * constructor lays out each canvas, and Walk records its active objects in drawing order with
 * their bounds and the part left after clipping, so a higher index means drawn later. Hit tests
 * still go to the live UiEventSystem, so the answers agree only while the tree stays unchanged.
 * The snapshot holds plain pointers and must not be used after its objects are destroyed.
 */
#include "platform/ui/UiSight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// This is the largest index, so it must be ruled out before comparing positions, as Texts does.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A page may fall short of the screen's edges by rounding.
constexpr float kEdgeSlack = 1.0f;

// Takes the smallest upright rectangle around the corners, so a rotated or mirrored element never
// gets a negative size.
Rect Bounds(const std::array<Vector3, 4>& corners) {
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Disjoint inputs end up with zero size: spans 0..10 and 20..30 give x0 = 20, x1 = 10 and width
  // 0, which Empty detects.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Empty(const Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }

bool Flat(const Transform& t) {
  const Vector3 s = t.lossyScale();
  return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f;
}

bool ImageDraws(const GameObject& object) {
  const auto* image = object.GetComponent<Image>();
  if (!image || !image->enabled()) return false;
  float alpha = image->color().a;
  if (const auto* control = object.GetComponent<Selectable>(); control && control->enabled()) {
    // An image alpha of 0.8 under a tint alpha of 0.5 draws at 0.4; a clear tint hides the image
    // altogether.
    alpha *= control->tint().a;
  }
  if (image->type() == Image::Type::Filled && image->fillAmount() <= 0.0f) return false;
  return alpha > 0.0f;
}

bool TextDraws(const GameObject& object) {
  const auto* text = object.GetComponent<Text>();
  return text && text->enabled() && !text->text().empty() && text->color().a > 0.0f;
}

bool TakesEveryPress(const GameObject& object) {
  const auto* image = object.GetComponent<Image>();
  return image && image->enabled() && image->raycastTarget();
}

bool CoversScreen(const Rect& bounds, const Rect& screen) {
  // Each edge may fall short by the slack: 0.5..1919.5 still covers a screen of 0..1920.
  return bounds.x <= screen.x + kEdgeSlack && bounds.y <= screen.y + kEdgeSlack &&
         bounds.xMax() >= screen.xMax() - kEdgeSlack && bounds.yMax() >= screen.yMax() - kEdgeSlack;
}

bool UnderRootCanvas(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  if (!parent) return false;
  const auto* canvas = parent->gameObject().GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas();
}

}  // namespace

// Searches the subtree, so a clear hit area with a visible label below it counts as drawn. A
// hidden or flat object ends the search for its whole branch.
bool UiSight::Draws(const GameObject& object) {
  if (!object.activeInHierarchy() || Flat(object.transform())) return false;
  if (ImageDraws(object) || TextDraws(object)) return true;
  if (const auto* list = object.GetComponent<Dropdown>(); list && list->enabled()) return true;
  for (const Transform* child : object.transform().children()) {
    if (Draws(child->gameObject())) return true;
  }
  return false;
}

UiSight::UiSight(const UiEventSystem& events)
    : events_(events),
      screen_{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} {
  for (Canvas* canvas : Canvas::DrawOrder()) {
    canvas->UpdateLayout();
    Walk(canvas->transform(), screen_);
  }
}

void UiSight::Walk(const Transform& t, Rect clip) {
  const GameObject& object = t.gameObject();
  if (!object.activeInHierarchy() || object.destroyed()) return;
  // Flat objects are recorded rather than skipped, so that ReachOf can name the scale as the
  // reason.
  Drawn drawn{.object = &object, .flat = Flat(t)};
  const auto* rt = object.GetComponent<RectTransform>();
  if (rt) {
    drawn.bounds = Bounds(rt->GetWorldCorners());
    drawn.visible = Intersect(drawn.bounds, clip);
  }
  // The size is read before push_back, which makes it the index of the new entry.
  order_[&object] = drawn_.size();
  drawn_.push_back(drawn);
  // What lies in a scroll view shows only inside its viewport, and presses only land there.
  Rect inner = clip;
  if (const auto* view = object.GetComponent<ScrollView>(); view && view->isActiveAndEnabled() && rt) {
    // Nested viewports narrow the clip further, while the view itself was clipped only by what
    // surrounds it.
    inner = Intersect(clip, drawn.bounds);
  }
  for (const Transform* child : t.children()) Walk(*child, inner);
}

const UiSight::Drawn* UiSight::Find(const GameObject& object) const {
  const auto at = order_.find(&object);
  return at == order_.end() ? nullptr : &drawn_[at->second];
}

std::size_t UiSight::TopTakerAt(Vector2 point) const {
  const GameObject* top = events_.Raycast(point);
  if (!top) return kNone;
  const auto at = order_.find(top);
  // An object that the live hit test finds but the snapshot does not hold also counts as none.
  return at == order_.end() ? kNone : at->second;
}

bool UiSight::AnyListOpen() const {
  return std::any_of(drawn_.begin(), drawn_.end(), [](const Drawn& d) {
    const auto* list = d.object->GetComponent<Dropdown>();
    return list && list->isActiveAndEnabled() && list->expanded();
  });
}

// The first failing check sets why and returns; the comma expression assigns the text, then yields
// reach. The null check on drawn must stay ahead of the lines that read it.
UiSight::Reach UiSight::ReachOf(const GameObject& object) const {
  Reach reach;
  const auto* control = object.GetComponent<Selectable>();
  const Drawn* drawn = Find(object);
  if (!control) return reach.why = "is not a control", reach;
  if (!drawn) return reach.why = "is hidden", reach;
  if (drawn->flat) return reach.why = "is scaled to zero", reach;
  if (!Draws(object)) return reach.why = "is fully transparent", reach;
  if (Empty(drawn->bounds)) return reach.why = "has no size on the screen", reach;
  if (Empty(drawn->visible)) {
    // No overlap even with the whole screen means outside it; otherwise a viewport has cut the
    // control away.
    return reach.why = Empty(Intersect(drawn->bounds, screen_)) ? "lies outside the screen" : "is scrolled out of view",
           reach;
  }
  if (!control->IsInteractable()) return reach.why = "is not interactable", reach;
  if (AnyListOpen()) return reach.why = "is behind an open drop-down list, which takes the next press", reach;
  // Tests the centre of the visible part, not of the full bounds: a button at 0..100 clipped to
  // 60..100 is pressed at 80.
  reach.point = drawn->visible.center();
  reach.visible = drawn->visible;
  const std::size_t top = TopTakerAt(reach.point);
  if (top == kNone) return reach.why = "is missed by a press at its centre", reach;
  // The match must be exact, so a child that takes presses over this point counts as covering its
  // parent.
  if (drawn_[top].object != &object) return reach.why = "is covered by '" + drawn_[top].object->name() + "'", reach;
  reach.reachable = true;
  return reach;
}

std::vector<const GameObject*> UiSight::ReachableControls() const {
  std::vector<const GameObject*> out;
  for (const Drawn& d : drawn_) {
    if (d.object->GetComponent<Selectable>() && ReachOf(*d.object).reachable) out.push_back(d.object);
  }
  return out;
}

std::vector<UiSight::SeenText> UiSight::Texts() const {
  std::vector<SeenText> out;
  // Counts an unsigned index down to 0 without wrapping, which lists the texts drawn last first.
  for (std::size_t i = drawn_.size(); i-- > 0;) {
    const Drawn& d = drawn_[i];
    if (d.flat || Empty(d.visible) || !TextDraws(*d.object)) continue;
    // Parents draw before their children, so a label's own button never covers it.
    const std::size_t top = TopTakerAt(d.visible.center());
    // Only a taker drawn later hides the label: for i = 5, one at 3 does not and one at 8 does.
    if (top != kNone && top > i) continue;
    out.push_back({d.object, d.object->GetComponent<Text>()->text(), d.visible});
  }
  return out;
}

std::vector<const GameObject*> UiSight::Pages() const {
  std::vector<const GameObject*> out;
  for (std::size_t i = drawn_.size(); i-- > 0;) {
    const Drawn& d = drawn_[i];
    if (d.flat || !CoversScreen(d.bounds, screen_)) continue;
    // A page that fills the screen is either a direct child of a root canvas or, at any depth, an
    // image that takes presses.
    if (!UnderRootCanvas(*d.object) && !TakesEveryPress(*d.object)) continue;
    if (Draws(*d.object)) out.push_back(d.object);
  }
  return out;
}

}  // namespace engine
