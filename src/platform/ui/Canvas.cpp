/*
 * Fits a root canvas to the screen and lists the canvases to draw. UpdateLayout compares the
 * screen size, scale and parent size with those of its last run, and only on a difference places
 * the root and walks the element tree. The constructor and destructor keep a registry shared by
 * all engines, which DrawOrder filters and sorts.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Every canvas alive, in the order made; the drawing order is derived from it.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::Awake() {
  rectTransform();
  UpdateLayout();
}

RectTransform& Canvas::rectTransform() {
  if (auto* rt = GetComponent<RectTransform>()) return *rt;
  return *gameObject().AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform().parent();
  return !parent || !parent->gameObject().GetComponent<RectTransform>();
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return 1.0f;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // Keeps zero sizes out of the divisions and logarithms below, and out of the division by the
  // scale in UpdateLayout.
  if (w <= 0 || h <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.0f;
  const float rx = w / referenceResolution_.x;
  const float ry = h / referenceResolution_.y;
  if (matchMode_ == ScreenMatchMode::Expand) return std::min(rx, ry);
  const float m = std::clamp(match_, 0.0f, 1.0f);
  // With a 1280x720 reference, a 2560x720 screen has ratios 2 and 1; a match of 0.5 gives 2^0.5,
  // about 1.41, where Expand would give 1.
  return std::exp2(std::log2(rx) * (1.0f - m) + std::log2(ry) * m);
}

void Canvas::UpdateLayout() {
  RectTransform& rt = rectTransform();
  const bool root = isRootCanvas();
  const float s = root ? scaleFactor() : 1.0f;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // A nested canvas has a parent with a RectTransform, by the test in isRootCanvas, so
  // parentRect() is not null here.
  const Rect parent = root ? Rect{} : rt.parentRect()->rect();
  // Elements re-place themselves when their own anchors or sizes change; the whole tree only
  // needs walking when the screen or the canvas's frame changed.
  const std::array<float, 5> key{w, h, s, parent.width, parent.height};
  if (laidOutFor_ == key) return;
  laidOutFor_ = key;
  if (root) {
    transform().SetPosition({w * 0.5f, h * 0.5f, 0.0f});
    transform().SetLocalScale({s, s, 1.0f});
    if (!(rt.pivot() == Vector2{0.5f, 0.5f})) rt.SetPivot({0.5f, 0.5f});
    // Undoes the scale: a 2560x1440 screen at scale 2 is 1280x720 canvas units.
    const Vector2 size{w / s, h / s};
    if (!(rt.sizeDelta() == size)) rt.SetSizeDelta(size);
  }
  rt.UpdateLayout();
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> out;
  const Engine* current = Engine::TryCurrent();
  for (Canvas* c : Registry()) {
    if (&c->gameObject().engine() != current || c->gameObject().destroyed()) continue;
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  // Stable, so canvases of equal sortOrder stay in the order they were made.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  return out;
}

}  // namespace engine
