#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LaodingPage;

namespace content {

/// A scene's loading page: title, progress bar, percent and one hint; hidden. Showing it loads
/// the scene named by StaticClass::sceneNameToLoad. Built last under the canvas so that it
/// draws over every page.
struct LoadingPage {
  engine::GameObject* page = nullptr;
  LaodingPage* loading = nullptr;
};

LoadingPage BuildLoadingPage(engine::Transform* canvas);

}  // namespace content
