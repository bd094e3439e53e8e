#pragma once

#include <functional>
#include <string>

namespace engine {

/// A scene that can be loaded: its name, build index and the builder that makes its objects.
struct SceneDef {
  std::string name;
  int buildIndex = 0;
  std::function<void()> build;
};

/// A loaded scene.
struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool isLoaded = false;
};

/// A scene load in progress. Progress climbs to 0.9 while the scene loads; with
/// allowSceneActivation false it holds there until allowed, then the scene replaces the
/// current one, progress becomes 1 and the operation is done.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

 private:
  friend class Engine;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  int framesLoaded_ = 0;
};

}  // namespace engine
