#pragma once

#include "platform/core/Signal.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Renderer: draw the closed control as its Image plus captionText(); while expanded() also
/// draw one row per option at OptionScreenRect(i) (screen pixels) with options()[i], the row
/// of value() highlighted, above everything else of its canvas.
///
/// A drop-down list. A press on the closed control opens the list; the next press picks the
/// row under it (raising onValueChanged when the value changes) or, outside every row, just
/// closes the list.
class Dropdown : public Selectable {
 public:
  const std::vector<std::string>& options() const { return options_; }
  /// Keeps the value within the new options.
  void SetOptions(std::vector<std::string> options);
  int value() const { return value_; }
  /// Clamped to the options; raises onValueChanged when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  /// The shown caption: the text of the chosen option, empty without options.
  std::string captionText() const;
  Signal<int>& onValueChanged() { return onValueChanged_; }

  bool expanded() const { return expanded_; }
  void Show() { expanded_ = true; }
  void Hide() { expanded_ = false; }
  /// Height of one row of the open list, in canvas units.
  float rowHeight() const { return rowHeight_; }
  void SetRowHeight(float h) { rowHeight_ = h; }
  /// Row i of the open list in screen pixels: stacked downwards from the control's bottom edge,
  /// as wide as the control.
  Rect OptionScreenRect(int index) const;
  /// The row under a point in screen pixels, if any.
  std::optional<int> OptionAt(Vector2 pixels) const;

 protected:
  void OnPress() override { expanded_ = !expanded_; }
  void OnDisable() override;

 private:
  int Clamp(int value) const;

  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
  float rowHeight_ = 50.0f;
  Signal<int> onValueChanged_;
};

}  // namespace engine
