#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {
class Text;
}

/// The in-game toast panel: slides up into view, stays and slides out again. One per app run:
/// the first becomes Instance and keeps its parent object across scene loads; a later one
/// destroys its own parent object.
class ToastPopupScript : public engine::Component {
 public:
  static inline ToastPopupScript* Instance = nullptr;

  /// Anchored height the panel rises to, and where it rests out of sight. Shown, it keeps to the
  /// lowest band of the screen, under the pages' bottom row of buttons (70 units up).
  static constexpr float kShownY = 38.0f;
  static constexpr float kHiddenY = -64.0f;

  /// The panel's label (scene-supplied; the first Text below the panel when unset).
  engine::Text* toastText = nullptr;

  /// The text the panel shows for a toast text: "<first word> " + the localised "Gold Added
  /// Successfully" for a text containing "Coins added Sucessfully" or "Gold Added Successfully",
  /// "<first word> " + the localised "Diamond Added Successfully" for one containing that, and
  /// otherwise the localised whole text (empty when the language table lacks it).
  static std::string PanelText(std::string_view text);

  /// Puts PanelText(text) on the label and plays the slide (only once the panel rectangle is known).
  void ShowToast(const std::string& text);

  /// The panel's rectangle, taken before the first frame.
  const std::optional<engine::Rect>& panelRect() const { return panelRect_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::optional<engine::Rect> panelRect_;
};
