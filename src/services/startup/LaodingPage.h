#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The page shown whenever a page changes scene: each time it is shown it loads the scene
/// named by StaticClass::sceneNameToLoad in the background, showing the progress as a bar and
/// a percentage, with one hint drawn at random; the new scene replaces the current one as
/// soon as loading reaches 0.9.
class LaodingPage : public engine::Component {
 public:
  /// Progress bar, filled 0..1.
  engine::Image* fillImage = nullptr;
  engine::Text* percentText = nullptr;
  /// Hint panels; one is shown per load.
  std::vector<engine::GameObject*> allHints;

 protected:
  void OnEnable() override;

 private:
  engine::Routine LoadAsync();
  void ShowProgress(float loadProgress);
};
