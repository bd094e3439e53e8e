#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <string_view>

namespace engine {

class Canvas;
class GameObject;
class ScrollView;
class Selectable;

/// Renderer: nothing to read. The desktop backend feeds mouse-wheel steps through FeedWheel.
///
/// Hands pointer presses to the user-interface controls, before the game sees them.
///
/// Each PreUpdate: every canvas lays out; if the pointer was pressed this frame, the control
/// drawn on top at that point takes it (later canvas sort order first, then later in the tree's
/// drawing order). Only Button, Toggle and Dropdown act on a press; an Image with
/// raycastTarget on takes the press without acting (a page backdrop shielding what lies
/// beneath). A taken press is consumed, so Input::GetMouseButtonDown no longer reports it.
/// Controls that are hidden, disabled or not interactable are passed over: the press falls
/// through to what lies beneath and, if nothing takes it, to the game. A clear control still
/// takes presses (a hit area over a picture drawn beneath it). An open drop-down list
/// takes the next press wherever it lands. A press inside a ScrollView also starts a drag that
/// scrolls it while the pointer stays down.
class UiEventSystem : public EngineSystem {
 public:
  void PreUpdate() override;

  /// Presses the control on this object at once, without a hit test: what lies over it or
  /// where it is does not matter (tests press pages this way; the headless driver presses
  /// through the pointer, see UiSight). Respects the object's active state and the control's
  /// interactable state; returns whether it acted.
  bool Click(GameObject& object);
  /// Click on the first active object with this name; false if there is none.
  bool Click(std::string_view name);

  /// Wheel steps at the pointer's position (positive = up), fed by the backend; applied to the
  /// top-most scroll view under the pointer at the next PreUpdate.
  void FeedWheel(float delta);

  /// The top-most element at a point in screen pixels that takes presses, or null.
  GameObject* Raycast(Vector2 pixels) const;

 private:
  void HandlePress(Vector2 pixels);
  void HandleDrag();
  void HandleWheel();
  ScrollView* ScrollViewAt(Vector2 pixels) const;
  void ReleasePressed();

  float wheel_ = 0.0f;
  std::optional<ComponentId> pressed_;
  std::optional<ComponentId> dragging_;
  Vector2 lastPointer_;
};

}  // namespace engine
