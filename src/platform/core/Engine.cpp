/*
 * Owns the game objects, wakes and updates their components, and switches scenes. Step drives a
 * frame: starts, fixed steps, Update, delayed calls, routines, systems, LateUpdate, rendering, and
 * last the queued destroys and the scene change. Objects live in numbered slots and are reached by
 * an id with a generation, so stale ids find nothing. Components that leave during a frame become
 * null holes in the lists, closed when the frame ends, so that indices and running loops stay
 * valid. Building and teardown are counted by depth, and Awake calls and the freeing of memory
 * wait for the outermost level.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/InputJournal.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

// Async loads take a few frames to reach 0.9, as a real load would.
constexpr int kAsyncLoadFrames = 3;

}  // namespace

Engine::Engine() : delayedCalls_(*this), routines_(*this) {
  // Engines nest: each remembers the one before it and puts it back when destroyed, so they must
  // go in the reverse order of their making.
  previous_ = CurrentEngine();
  CurrentEngine() = this;
  Time::state() = Time::State{};
  Input::Reset();
  activeScene_ = Scene{0, "Untitled", -1, false};  // objects made before any load
}

Engine::~Engine() {
  // Components may reach the engine while they go; keep it current until the end.
  std::vector<ObjectId> roots;
  for (const auto& slot : slots_) {
    if (slot.object && !slot.object->transform().parent()) roots.push_back(slot.object->id());
  }
  DestroyRoots(roots);
  // After the objects, because tearing them down still calls OnObjectDestroyed on the systems.
  systems_.clear();
  CurrentEngine() = previous_;
}

// Needs a living engine, as the pointer is not checked; TryCurrent gives null instead.
Engine& Engine::Current() { return *CurrentEngine(); }
Engine* Engine::TryCurrent() { return CurrentEngine(); }

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  ++liveObjects_;
  GameObject* object = slot.object.get();
  object->scene_ = activeScene_.handle;
  if (parent) object->transform().SetParent(parent, false);
  return object;
}

GameObject* Engine::Instantiate(const Prefab& prefab, const Placement& placement) {
  if (!prefab) {
    Debug::LogError("Instantiate: empty template");
    return nullptr;
  }
  // Until EndConstruction no component wakes, so Awake already finds the whole template built and
  // the object under its parent and in its place.
  BeginConstruction();
  GameObject* object = CreateObject(prefab.name);
  prefab.build(*object);
  if (placement.parent) object->transform().SetParent(placement.parent, true);
  if (placement.position) object->transform().SetPosition(*placement.position);
  if (placement.rotation) object->transform().SetRotation(*placement.rotation);
  EndConstruction();
  return object;
}

// Queues the id and leaves the object alive until the end of the frame. Queueing it twice does no
// harm, since the second id no longer finds anything.
void Engine::Destroy(GameObject* object) {
  if (object && !object->destroyed()) pendingDestroy_.push_back(object->id());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  object->transform().root()->gameObject().SetSceneRecursive(kPersistentScene);
}

GameObject* Engine::FindObject(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // After the object in slot 5 with generation 1 is freed, the slot has generation 2, so the old
  // id gives null even when a new object sits there. An object being torn down counts as gone
  // before its slot is freed.
  if (slot.generation != id.generation || !slot.object || slot.object->destroyed()) return nullptr;
  return slot.object.get();
}

Component* Engine::FindComponent(ComponentId id) const {
  auto it = componentsById_.find(id);
  return it == componentsById_.end() ? nullptr : it->second;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(liveObjects_);
  for (const auto& slot : slots_) {
    if (slot.object && !slot.object->destroyed()) out.push_back(slot.object.get());
  }
  return out;
}

void Engine::OnComponentAttached(Component& component) {
  component.id_ = ++nextComponentId_;
  componentsById_[component.id_] = &component;
  component.listIndex_ = components_.size();
  components_.push_back(&component);
  for (auto& s : systems_) s->OnComponentAdded(component);
  if (constructionDepth_ > 0) {
    pendingAwake_.push_back(component.id_);
  } else {
    WakeComponent(component);
  }
}

void Engine::WakeComponent(Component& component) {
  if (component.awoken_) return;
  // Set first, so that a wake reached again from inside Awake does nothing.
  component.awoken_ = true;
  component.Awake();
  if (FindComponent(component.id_)) RefreshEnableState(component);
}

void Engine::EndConstruction() {
  if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
  // Awake may make further objects; those wake in the same pass.
  for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
    // An Instantiate inside Awake runs this loop again from the start. awoken_ makes the repeats
    // do nothing, and as that inner pass empties the list, the outer one then stops at its size
    // test.
    if (Component* c = FindComponent(pendingAwake_[i])) WakeComponent(*c);
  }
  pendingAwake_.clear();
}

// Compares what the component should be with what it was last told, so OnEnable and OnDisable
// alternate. The flags and lists are updated before the hook, so a hook that switches the
// component again finds consistent state.
void Engine::RefreshEnableState(Component& c) {
  if (!c.awoken_) return;
  const GameObject& owner = *c.owner_;
  const bool want = c.enabled_ && owner.activeInHierarchy_ && !owner.destroyed_;
  if (want && !c.enableDelivered_) {
    c.enableDelivered_ = true;
    if (!c.started_) pendingStart_.push_back(c.id_);
    ListForPhases(c);
    c.OnEnable();
  } else if (!want && c.enableDelivered_) {
    c.enableDelivered_ = false;
    UnlistFromPhases(c);
    c.OnDisable();
  }
}

void Engine::OnHierarchyActiveChanged(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Only hiding the object stops routines here; disabling a component through SetEnabled does
    // not.
    if (!object.activeInHierarchy_) routines_.StopAll(c.id_);
    RefreshEnableState(c);
  }
  if (object.activeInHierarchy_) {
    for (auto& s : systems_) s->OnObjectShown(object);
  }
}

void Engine::RunPendingStarts() {
  // Start may show objects whose components then also wait to start: loop until quiet.
  while (!pendingStart_.empty()) {
    std::vector<ComponentId> batch;
    batch.swap(pendingStart_);
    for (ComponentId id : batch) {
      Component* c = FindComponent(id);
      if (!c || c->started_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::Step(float unscaledDelta) {
  Time::State& t = Time::state();
  unscaledDelta = std::max(unscaledDelta, 0.0f);
  t.frameCount += 1;
  t.unscaledDeltaTime = unscaledDelta;
  t.deltaTime = unscaledDelta * t.timeScale;
  t.unscaledTime += unscaledDelta;

  // A scene switched in at the end of the last frame starts before this frame's taps reach it.
  RunPendingStarts();
  for (auto& s : systems_) s->PreUpdate();

  // Physics steps for the scaled time that has passed; time advances step by step so that
  // what runs in FixedUpdate sees the step's own time.
  const double frameStart = t.time;
  fixedAccumulator_ += t.deltaTime;
  // With a fixed step of 0.02 a frame of 0.05 runs two steps and carries 0.01 over to the next
  // frame. The margin keeps a sum that rounding left just short of a step from losing it.
  while (fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.inFixedStep = true;
    RunPhase(Component::kFixedPhase, [](Component& c) { c.FixedUpdate(); });
    for (auto& s : systems_) s->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
    t.time += t.fixedDeltaTime;
  }
  // The steps moved the time by whole steps only, 0.04 in that example; the frame's time is the
  // full 0.05.
  t.time = frameStart + t.deltaTime;

  RunPendingStarts();
  RunPhase(Component::kUpdatePhase, [](Component& c) { c.Update(); });
  delayedCalls_.Run();
  routines_.RunFramePhase();
  for (auto& s : systems_) s->Frame();
  RunPhase(Component::kLatePhase, [](Component& c) { c.LateUpdate(); });
  for (auto& s : systems_) s->Render();
  routines_.RunEndOfFramePhase();

  ProcessDestroys();
  ProcessSceneLoad();
  CompactComponents();
  CompactPhaseLists();
  Input::EndFrame();
}

// The length is taken once and entries are read by index, since a hook may append and so move the
// list's storage. Nothing is erased during a phase, only set to null, so the index stays right.
template <typename Hook>
void Engine::RunPhase(int phase, Hook hook) {
  // Components listed while the phase runs wait for the next one.
  std::vector<Component*>& list = phaseLists_[phase];
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_) continue;
    hook(*c);
    // The list may have grown meanwhile; the slot is still this component's unless it left.
    if (list[i] == c && c->phaseUnused_[phase]) {
      list[i] = nullptr;
      c->phaseSlot_[phase] = -1;
      phaseListsDirty_ = true;
    }
  }
}

void Engine::ListForPhases(Component& c) {
  for (int phase = 0; phase < Component::kPhases; ++phase) {
    if (c.phaseUnused_[phase] || c.phaseSlot_[phase] >= 0) continue;
    c.phaseSlot_[phase] = static_cast<int>(phaseLists_[phase].size());
    phaseLists_[phase].push_back(&c);
  }
}

void Engine::UnlistFromPhases(Component& c) {
  for (int phase = 0; phase < Component::kPhases; ++phase) {
    if (c.phaseSlot_[phase] < 0) continue;
    // Set to null rather than erased, so the slots of the others stay right until
    // CompactPhaseLists renumbers them.
    phaseLists_[phase][static_cast<std::size_t>(c.phaseSlot_[phase])] = nullptr;
    c.phaseSlot_[phase] = -1;
    phaseListsDirty_ = true;
  }
}

void Engine::CompactPhaseLists() {
  if (!phaseListsDirty_) return;
  for (int phase = 0; phase < Component::kPhases; ++phase) {
    std::vector<Component*>& list = phaseLists_[phase];
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseSlot_[phase] = static_cast<int>(i);
  }
  phaseListsDirty_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
  if (InputJournal::listening()) InputJournal::Note({.kind = InputEvent::Kind::Pause, .paused = paused});
  paused_ = paused;
  for (Component* c : std::vector<Component*>(components_)) {
    if (c && FindComponent(c->id_) && c->awoken_ && c->owner_->activeInHierarchy_) {
      c->OnApplicationPause(paused);
    }
  }
}

void Engine::Quit() {
  if (quitRequested_) return;
  for (Component* c : std::vector<Component*>(components_)) {
    if (c && FindComponent(c->id_) && c->awoken_ && c->owner_->activeInHierarchy_) c->OnApplicationQuit();
  }
  quitRequested_ = true;
}

void Engine::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  // Parents come before their children, which DestroyImmediate relies on when it frees in reverse.
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object || object->destroyed_) return;
  ++teardownDepth_;
  std::vector<GameObject*> subtree;
  CollectSubtree(*object, subtree);
  for (GameObject* o : subtree) {
    // Must precede the refresh, which then sees the component as no longer wanted and delivers
    // OnDisable. The whole subtree is switched off before the first OnDestroy.
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      routines_.StopAll(c->id_);
      RefreshEnableState(*c);
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->OnDestroy();
    }
  }
  for (GameObject* o : subtree) {
    for (auto& s : systems_) s->OnObjectDestroyed(*o);
  }
  object->transform().Unlink();
  // Children before parents, so that no object outlives the node it hangs from.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) FreeObject(**it);
  EndTeardown();
}

void Engine::DestroyRoots(const std::vector<ObjectId>& roots) {
  // By id, not by pointer: a root's OnDisable or OnDestroy may take other roots with it.
  ++teardownDepth_;
  // A root already gone gives null, which DestroyImmediate ignores.
  for (ObjectId id : roots) DestroyImmediate(FindObject(id));
  EndTeardown();
}

void Engine::EndTeardown() {
  // Inner teardowns leave their dead objects in the graveyard, so code still running in an outer
  // one keeps valid pointers to them.
  if (--teardownDepth_ > 0) return;
  // A destructor may destroy further objects, which land here again.
  while (!graveyard_.empty()) {
    std::vector<std::unique_ptr<GameObject>> dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
}

void Engine::FreeObject(GameObject& object) {
  for (auto& c : object.components_) {
    componentsById_.erase(c->id_);
    components_[c->listIndex_] = nullptr;
  }
  componentsDirty_ = true;
  const ObjectId id = object.id_;
  Slot& slot = slots_[id.index];
  std::unique_ptr<GameObject> doomed = std::move(slot.object);
  // Ids handed out before stop matching here. A generation that wraps to 0 becomes 1 instead.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  freeSlots_.push_back(id.index);
  --liveObjects_;
  doomed->transform_.children_.clear();
  graveyard_.push_back(std::move(doomed));
}

void Engine::ProcessDestroys() {
  // OnDestroy may queue more objects; they go in the same frame.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingDestroy_);
    for (ObjectId id : batch) {
      if (GameObject* o = FindObject(id)) DestroyImmediate(o);
    }
  }
}

void Engine::CompactComponents() {
  if (!componentsDirty_) return;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = i;
  componentsDirty_ = false;
}

void Engine::RegisterScene(SceneDef scene) {
  std::erase_if(sceneDefs_, [&](const SceneDef& s) { return s.name == scene.name; });
  sceneDefs_.push_back(std::move(scene));
}

const SceneDef* Engine::FindScene(std::string_view name) const {
  for (const auto& s : sceneDefs_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool Engine::LoadScene(std::string_view name) {
  const SceneDef* def = FindScene(name);
  if (!def) {
    Debug::LogError("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  // Only noted here: the switch happens at the end of Step, and a later request replaces an
  // earlier one.
  pendingLoad_ = PendingLoad{def, nullptr};
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  for (const auto& s : sceneDefs_) {
    if (s.buildIndex == buildIndex) return LoadScene(s.name);
  }
  Debug::LogError("No scene with build index " + std::to_string(buildIndex));
  return false;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  const SceneDef* def = FindScene(name);
  if (!def) {
    Debug::LogError("Scene '" + std::string(name) + "' is not registered");
    // Done at once, so a caller waiting for the operation is not left hanging.
    op->done_ = true;
    return op;
  }
  pendingLoad_ = PendingLoad{def, op};
  return op;
}

void Engine::ProcessSceneLoad() {
  if (!pendingLoad_) return;
  if (auto& op = pendingLoad_->operation) {
    // Frames 1, 2 and 3 give 0.3, 0.6 and 0.9. A plain load has no operation and skips all this.
    op->framesLoaded_ += 1;
    // Exactly 0.9 once loaded: callers compare with it to know the scene waits for activation.
    op->progress_ = op->framesLoaded_ >= kAsyncLoadFrames
                        ? 0.9f
                        : 0.9f * static_cast<float>(op->framesLoaded_) / kAsyncLoadFrames;
    if (op->framesLoaded_ < kAsyncLoadFrames || !op->allowSceneActivation_) return;
  }
  PendingLoad load = std::move(*pendingLoad_);
  // Cleared before the scene is built, so that a load requested by its Awake is kept for the next
  // frame instead of being wiped.
  pendingLoad_.reset();
  ActivateScene(*load.scene);
  if (load.operation) {
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
  }
}

void Engine::ActivateScene(const SceneDef& def) {
  // Single-scene loading: everything but the persistent objects goes.
  const Scene old = activeScene_;
  std::vector<ObjectId> roots;
  for (GameObject* o : AllObjects()) {
    if (o->scene_ != kPersistentScene && !o->transform().parent()) roots.push_back(o->id());
  }
  DestroyRoots(roots);
  if (old.isLoaded) sceneUnloaded_(old);
  // Set before building, because CreateObject stamps objects with the active scene's handle.
  activeScene_ = Scene{nextSceneHandle_++, def.name, def.buildIndex, true};
  BeginConstruction();
  if (def.build) def.build();
  EndConstruction();
  // By now the new components have had Awake and, where active, OnEnable; their Start waits for
  // the next Step.
  sceneLoaded_(activeScene_);
}

std::vector<ObjectId> Engine::TakeChangedTransforms() {
  std::vector<ObjectId> taken;
  // The swap leaves the list empty, so the next call returns only ids added after this one.
  taken.swap(changedTransforms_);
  ++transformEpoch_;
  return taken;
}

GameObject* Instantiate(const Prefab& prefab, const Placement& placement) {
  return Engine::Current().Instantiate(prefab, placement);
}
void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace engine
