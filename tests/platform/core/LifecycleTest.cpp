/*
 * Checks when the engine calls a component's hooks as objects are created, hidden, shown,
 * reparented, paused and destroyed. Spy components append their label and the hook name to the
 * shared gCalls log, and tests compare that log as they step the engine. Create, AddComponent and
 * SetActive log their hooks at once, while Start, the update phases and destruction need a frame
 * to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Shared by the Spy objects and outlives a test, so the fixture clears it in SetUp.
std::vector<std::string> gCalls;

// One-time and state hooks go to the log in call order; the per-frame hooks are counted instead,
// so that stepping many frames does not swamp the log comparisons.
class Spy : public Component {
 public:
  explicit Spy(std::string label) : label_(std::move(label)) {}

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

 public:
  int fixedSteps = 0;
  int updates = 0;
  int lateUpdates = 0;

 private:
  void Record(const char* hook) { gCalls.push_back(label_ + "." + hook); }
  std::string label_;
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  testing_support::SteppedEngine run;
};

TEST_F(Lifecycle, HooksRunInOrderAcrossTheFirstFrame) {
  GameObject* o = GameObject::Create("o");
  auto* spy = o->AddComponent<Spy>("a");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  run.Frames(1);
  EXPECT_EQ(gCalls.back(), "a.Start");
  EXPECT_EQ(spy->updates, 1);
  EXPECT_EQ(spy->lateUpdates, 1);
  // Brings the total to 60 frames, or 1 s, so the physics count below is 1 / 0.02 = 50.
  run.Frames(59);
  EXPECT_EQ(spy->updates, 60);
  EXPECT_EQ(spy->fixedSteps, 50);  // one second of 0.02 s physics steps
  Destroy(o);
  EXPECT_EQ(gCalls.back(), "a.Start");  // destruction waits for the end of the frame
  run.Frames(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, AwakeRunsForHiddenObjectsButEnableAndStartWaitForShowing) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  auto* spy = o->AddComponent<Spy>("a");
  run.Frames(3);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake"}));
  EXPECT_EQ(spy->updates, 0);
  o->SetActive(true);
  run.Frames(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start"}));
  // Both calls fall within one frame, yet neither cancels the other: the pair logs OnDisable and
  // then OnEnable.
  o->SetActive(false);
  o->SetActive(true);
  run.Frames(1);
  // Start once only; OnEnable and OnDisable each time.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(Lifecycle, ActiveStateCascadesThroughTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  root->AddComponent<Spy>("root");
  leaf->AddComponent<Spy>("leaf");
  gCalls.clear();

  root->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(leaf->activeSelf());
  // The parent is told before its descendant; mid has no Spy and so leaves no entry.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"root.OnDisable", "leaf.OnDisable"}));

  gCalls.clear();
  // The leaf is already hidden through root, so this logs nothing now, but it keeps the leaf
  // hidden when root is shown again.
  mid->SetActive(false);
  root->SetActive(true);
  EXPECT_FALSE(leaf->activeInHierarchy());  // its own parent is still hidden
  EXPECT_EQ(gCalls, (std::vector<std::string>{"root.OnEnable"}));
  mid->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(gCalls.back(), "leaf.OnEnable");

  gCalls.clear();
  leaf->transform().SetParent(nullptr);
  mid->SetActive(false);
  EXPECT_TRUE(gCalls.empty());  // no longer under mid
}

TEST_F(Lifecycle, TemplatesWakeOnlyWhenWholeAndFindByTagSkipsHidden) {
  // Static so that the captureless builder lambda can reach it.
  static std::size_t callsBeforeBuild;
  Prefab prefab{"crate", [](GameObject& root) {
                  // Taken anew for each build: 0 entries before the first copy and 4 before the
                  // second, since two spies log Awake and OnEnable apiece.
                  callsBeforeBuild = gCalls.size();
                  root.SetTag("Barracades");
                  root.AddComponent<Spy>("root");
                  GameObject* child = GameObject::Create("lid", &root.transform());
                  child->AddComponent<Spy>("child");
                  // Nothing has woken while the template is being built.
                  EXPECT_EQ(gCalls.size(), callsBeforeBuild);
                }};
  GameObject* a = Instantiate(prefab, {.position = Vector3{1, 2, 3}});
  GameObject* b = Instantiate(prefab);
  EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
  // Two copies of two spies with two hooks each; no frame has run, so there is no Start yet.
  EXPECT_EQ(gCalls.size(), 8u);
  EXPECT_EQ(gCalls[0], "root.Awake");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Barracades").size(), 2u);
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Barracades"), std::vector<GameObject*>{a});
}

TEST_F(Lifecycle, StaleIdsFindNothingAfterDestruction) {
  GameObject* o = GameObject::Create("o");
  const ObjectId id = o->id();
  Destroy(o);
  run.Frames(1);
  EXPECT_EQ(run.engine().FindObject(id), nullptr);
  // A new object may take over freed storage, so its id has to differ or the old id would find the
  // wrong object.
  GameObject* reused = GameObject::Create("again");
  EXPECT_NE(reused->id(), id);
  EXPECT_EQ(run.engine().FindObject(id), nullptr);
}

TEST_F(Lifecycle, PauseAndResumeReachActiveComponents) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Spy>("a");
  gCalls.clear();
  run.engine().SetApplicationPaused(true);
  run.engine().SetApplicationPaused(false);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

}  // namespace

namespace {

class Hider : public Component {
 public:
  GameObject* target = nullptr;

 protected:
  void Update() override {
    if (target) target->SetActive(false);
    // Cleared after one use; otherwise the next update would hide the target again after the test
    // has shown it.
    target = nullptr;
  }
};

TEST_F(Lifecycle, AnObjectHiddenDuringUpdateMissesItsLaterPhasesAndComesBackWhenShown) {
  GameObject* target = GameObject::Create("target");
  auto* hider = GameObject::Create("hider")->AddComponent<Hider>();
  hider->target = target;
  auto* spy = target->AddComponent<Spy>("t");  // after the hider in the update order
  run.Frames(1);  // the hider runs first and hides the target before its turn
  EXPECT_EQ(spy->updates, 0);
  EXPECT_EQ(spy->lateUpdates, 0);
  run.Frames(5);
  EXPECT_EQ(spy->updates, 0);
  target->SetActive(true);
  run.Frames(2);
  EXPECT_EQ(spy->updates, 2);
  EXPECT_EQ(spy->lateUpdates, 2);
}

}  // namespace
