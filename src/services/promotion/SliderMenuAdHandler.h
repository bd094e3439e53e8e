#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class Image;
}

/// The promoted games' side icon and the slider page it opens, on the menu and level-failed
/// pages. Offers only the downloaded games that are not installed; with none, the icon stays
/// hidden. Reachable through Instance while its scene lives. Closing the language page hides
/// the icon as well.
class SliderMenuAdHandler : public engine::Component {
 public:
  static inline SliderMenuAdHandler* Instance = nullptr;

  // Scene-supplied.
  /// The slider page; hidden until opened.
  engine::GameObject* SliderMenuAd = nullptr;
  /// The side icon's picture; it and its parent are hidden until an icon is chosen.
  engine::Image* SliderMenuAdIcon = nullptr;
  /// Container of the slider's page dots (one made per slider item).
  engine::GameObject* Dots = nullptr;

  /// Position in pkgs of the game on the side icon.
  int iconIndex = 0;
  /// Games offered, in the downloaded order, without the installed ones.
  std::vector<std::string> pkgs;

  /// Shows the icon of a game drawn at random from the offered ones.
  void ShowMenuAdIcon();
  /// Hides the side icon and its parent.
  void ShowMoreGamesSideOff();
  /// Opens the slider page.
  void ShowMenuAdSlider();
  /// Opens the slider page at the game on the side icon.
  void OnIconClick();
  /// Closes the slider page and shows a new random icon.
  void OnSliderAdClose();

  /// The downloaded promoted games may be offered now: with internet and the set enabled,
  /// only a set of the configured version; otherwise any non-empty set.
  static bool CanOffer();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CollectPackages();
  void ShowSlider();
  void ShowIcon(bool shown);

  engine::ScopedConnection languagePageClosed_;
};
