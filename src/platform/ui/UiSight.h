#pragma once

#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class UiEventSystem;

/// The user interface as the player sees it at one moment: the elements of the shown canvases
/// in drawing order with the part of each that is on the screen, what a press can reach and
/// what can be read. A press reaches a control when it is shown, scaled to something on both
/// axes, draws something, lies on the screen, is interactable and is the top-most element that
/// takes presses at the centre of its visible rectangle (the event system's own hit test), so
/// a control under a popup's backdrop or another control is out of reach.
///
/// A snapshot: made between frames after the pending Start calls have run; it lays the canvases
/// out itself. Objects it names live as long as the frame.
class UiSight {
 public:
  explicit UiSight(const UiEventSystem& events);

  /// Where a press on a control lands, or why it cannot reach it.
  struct Reach {
    bool reachable = false;
    /// Why not, as "is hidden", "is covered by 'Backdrop'", ...; empty when reachable.
    std::string why;
    /// The centre of the control's visible rectangle, screen pixels (origin bottom left).
    Vector2 point;
    /// That rectangle.
    Rect visible;
  };
  Reach ReachOf(const GameObject& object) const;

  /// The controls a press can reach now, in drawing order.
  std::vector<const GameObject*> ReachableControls() const;

  struct SeenText {
    const GameObject* object = nullptr;
    std::string text;
    /// The visible part, screen pixels (origin bottom left).
    Rect rect;
  };
  /// Texts a player can read now, top-most first: shown, non-empty, not transparent, with some
  /// part on the screen, and not covered at their centre by a control or a blocking panel drawn
  /// above them.
  std::vector<SeenText> Texts() const;

  /// The pages and popups shown now, top-most first: elements that cover the whole screen and
  /// draw something, either straight under a canvas or taking every press themselves (a
  /// popup's backdrop).
  std::vector<const GameObject*> Pages() const;

  /// Whether the object, or anything shown inside it, puts a visible pixel on the screen: an
  /// enabled Image that is not fully transparent (nor filled to nothing), a non-empty Text
  /// that is not, or a drop-down list; nothing that is scaled to zero.
  static bool Draws(const GameObject& object);

 private:
  struct Drawn {
    const GameObject* object = nullptr;
    /// The element's bounds on the screen, clipped by the screen and the viewports above it.
    Rect visible;
    /// Unclipped bounds.
    Rect bounds;
    bool flat = false;
  };

  void Walk(const Transform& t, Rect clip);
  const Drawn* Find(const GameObject& object) const;
  /// The draw index of the element that takes a press at a point, or npos when none does.
  std::size_t TopTakerAt(Vector2 point) const;
  bool AnyListOpen() const;

  const UiEventSystem& events_;
  Rect screen_;
  std::vector<Drawn> drawn_;
  std::unordered_map<const GameObject*, std::size_t> order_;
};

}  // namespace engine
