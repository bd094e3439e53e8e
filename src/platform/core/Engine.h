#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectId.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Signal.h"
#include "platform/math/Quaternion.h"

namespace engine {

/// A template: builds a game object (its components, children and own placement) on demand.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

/// Where a copy of a template goes. Unset position or rotation keep the template's own.
struct Placement {
  std::optional<Vector3> position;
  std::optional<Quaternion> rotation;
  Transform* parent = nullptr;
};

/// The running engine: owns every game object, the scenes, the clocks, delayed calls,
/// routines and systems, and runs the frame loop. One engine is current at a time (the one
/// made last and not yet destroyed); the static facades (Time, GameObject::Find, SceneManager)
/// speak to it.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static Engine* TryCurrent();

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, const Placement& placement = {});
  /// Destroys the object and its children at the end of the frame.
  void Destroy(GameObject* object);
  /// Destroys the object and its children now. An object destroyed during the same teardown
  /// (from an OnDestroy, or by the same scene switch) stays readable, as destroyed, until the
  /// teardown is over, so destroying it again through an old pointer does nothing.
  void DestroyImmediate(GameObject* object);
  /// Moves the object's root into the scene that survives scene loads.
  void DontDestroyOnLoad(GameObject* object);
  GameObject* FindObject(ObjectId id) const;
  Component* FindComponent(ComponentId id) const;
  std::size_t objectCount() const { return liveObjects_; }
  /// Components of the live objects, shown or hidden.
  std::size_t componentCount() const { return componentsById_.size(); }
  std::vector<GameObject*> AllObjects() const;

  template <typename T>
  T* FindObjectOfType() const {
    for (const auto& slot : slots_) {
      if (slot.object && !slot.object->destroyed() && slot.object->activeInHierarchy()) {
        if (T* t = slot.object->GetComponent<T>()) return t;
      }
    }
    return nullptr;
  }

  /// While construction is open, new components wait for their Awake until it closes, so a
  /// whole template or scene exists before any of it wakes. Nests.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();

  // Frame loop.
  /// Runs one frame of unscaledDelta seconds: starts, physics steps, Update, delayed calls and
  /// routines, systems, LateUpdate, drawing, end-of-frame routines, destruction, scene loads.
  void Step(float unscaledDelta);
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  /// Tells every component that the app quits, then asks the program to stop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Scenes.
  void RegisterScene(SceneDef scene);
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  const Scene& activeScene() const { return activeScene_; }
  const std::vector<SceneDef>& registeredScenes() const { return sceneDefs_; }
  Signal<const Scene&>& sceneLoaded() { return sceneLoaded_; }
  Signal<const Scene&>& sceneUnloaded() { return sceneUnloaded_; }
  static constexpr int kPersistentScene = -1;

  // Systems.
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  /// While on, every change of a transform (or of an ancestor's) is listed until taken.
  void TrackTransformChanges(bool track) { trackTransformChanges_ = track; }
  bool tracksTransformChanges() const { return trackTransformChanges_; }
  /// The objects whose world placement may have changed since the last take, each once.
  std::vector<ObjectId> TakeChangedTransforms();

  DelayedCalls& delayedCalls() { return delayedCalls_; }
  RoutineScheduler& routines() { return routines_; }

  /// Starts every component that waits for its Start. A frame does this before its input;
  /// input given between frames (a named press) calls it first for the same promise.
  void RunPendingStarts();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  struct PendingLoad {
    const SceneDef* scene = nullptr;
    std::shared_ptr<AsyncOperation> operation;
  };

  void OnComponentAttached(Component& component);
  void RefreshEnableState(Component& component);
  void OnHierarchyActiveChanged(GameObject& object);
  void WakeComponent(Component& component);
  void ProcessDestroys();
  void ProcessSceneLoad();
  void ActivateScene(const SceneDef& scene);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void FreeObject(GameObject& object);
  void DestroyRoots(const std::vector<ObjectId>& roots);
  /// Ends a teardown; the outermost frees what it destroyed.
  void EndTeardown();
  const SceneDef* FindScene(std::string_view name) const;
  void CompactComponents();
  void ListForPhases(Component& component);
  void UnlistFromPhases(Component& component);
  void CompactPhaseLists();
  template <typename Hook>
  void RunPhase(int phase, Hook hook);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t liveObjects_ = 0;
  std::unordered_map<ComponentId, Component*> componentsById_;
  std::vector<Component*> components_;  // in attach order; null where destroyed
  bool componentsDirty_ = false;
  // Active components whose FixedUpdate, Update or LateUpdate may do something, in the order they
  // became active; null where one left. Hidden objects cost nothing per frame.
  std::vector<Component*> phaseLists_[Component::kPhases];
  bool phaseListsDirty_ = false;
  ComponentId nextComponentId_ = 0;
  std::vector<ComponentId> pendingAwake_;
  std::vector<ComponentId> pendingStart_;
  std::vector<ObjectId> pendingDestroy_;
  int constructionDepth_ = 0;
  // Objects destroyed while a teardown runs, freed when the outermost one ends.
  int teardownDepth_ = 0;
  std::vector<std::unique_ptr<GameObject>> graveyard_;

  std::vector<SceneDef> sceneDefs_;
  Scene activeScene_;
  int nextSceneHandle_ = 1;
  std::optional<PendingLoad> pendingLoad_;
  Signal<const Scene&> sceneLoaded_;
  Signal<const Scene&> sceneUnloaded_;

  DelayedCalls delayedCalls_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  double fixedAccumulator_ = 0.0;
  bool trackTransformChanges_ = false;
  std::uint64_t transformEpoch_ = 1;
  std::vector<ObjectId> changedTransforms_;
  bool paused_ = false;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

/// Free forms of the engine's object operations, as game code writes them.
GameObject* Instantiate(const Prefab& prefab, const Placement& placement = {});
void Destroy(GameObject* object);
void DontDestroyOnLoad(GameObject* object);

/// Scene loading as game code writes it; speaks to the current engine.
class SceneManager {
 public:
  static bool LoadScene(std::string_view name) { return Engine::Current().LoadScene(name); }
  static bool LoadScene(int buildIndex) { return Engine::Current().LoadScene(buildIndex); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    return Engine::Current().LoadSceneAsync(name);
  }
  static const Scene& GetActiveScene() { return Engine::Current().activeScene(); }
  static Signal<const Scene&>& sceneLoaded() { return Engine::Current().sceneLoaded(); }
  static Signal<const Scene&>& sceneUnloaded() { return Engine::Current().sceneUnloaded(); }
};

}  // namespace engine
