#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/CallMethod.h"

namespace engine {
class Image;
}

/// The in-game exit page: the exit-game advert picture with a quit and a cancel button. It
/// sits on the page's root object, which starts hidden; the hub's ExitPage shows it. While it
/// is shown the back button cancels it.
class ExitGamePage : public engine::Component {
 public:
  /// The page made last and not yet destroyed; null when the scene has none.
  static inline ExitGamePage* Instance = nullptr;

  /// The picture control; shows the downloaded exit-game picture.
  engine::Image* exitTexture = nullptr;
  /// This page's back-button entry, pushed whenever the page shows.
  std::shared_ptr<engine::CallMethod> callMethod;

  void ExitGame_Quit_Click();
  /// Closes the page and brings the cross-promotion icon back.
  void ExitGame_Cancel_Click();
  /// Opens the advertised game's store page.
  void ExitGame_Picture_Click();

 protected:
  void Awake() override;
  /// Takes the picture the hub downloaded at start-up, when there is one.
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
};
