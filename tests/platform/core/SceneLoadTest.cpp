/*
 * Checks how scenes replace one another, using small scenes whose builders create marked objects.
 * Markers and the two scene signals write to the same gEvents log, so its order shows how object
 * hooks interleave with scene events. Tests request a load and step a frame before looking for the
 * result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

std::vector<std::string> gEvents;

class Marker : public Component {
 protected:
  void Awake() override { gEvents.push_back("Awake " + gameObject().name()); }
  void OnDestroy() override { gEvents.push_back("OnDestroy " + gameObject().name()); }
};

// Takes another root of its scene with it, as a page that owns an overlay does.
class TakesPartnerAlong : public Marker {
 public:
  GameObject* partner = nullptr;

 protected:
  void OnDestroy() override {
    Marker::OnDestroy();
    gameObject().engine().DestroyImmediate(partner);
  }
};

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    run.engine().RegisterScene({"StartScene", 0, [] { GameObject::Create("hub")->AddComponent<Marker>(); }});
    run.engine().RegisterScene({"GamePlayScene", 2, [] { GameObject::Create("run")->AddComponent<Marker>(); }});
    loaded = run.engine().sceneLoaded().Connect([](const Scene& s) { gEvents.push_back("loaded " + s.name); });
    unloaded = run.engine().sceneUnloaded().Connect([](const Scene& s) { gEvents.push_back("unloaded " + s.name); });
  }
  testing_support::SteppedEngine run;
  // Declared after run, so they are destroyed before the engine whose signals they are connected
  // to.
  ScopedConnection loaded, unloaded;
};

TEST_F(SceneLoadTest, LoadReplacesTheSceneButKeepsPersistentObjects) {
  SceneManager::LoadScene(0);
  run.Frames(1);
  // Takes hub out of the scene's fate: the expected log has no OnDestroy for it when StartScene is
  // unloaded.
  DontDestroyOnLoad(GameObject::Find("hub"));
  SceneManager::LoadScene("GamePlayScene");
  run.Frames(1);
  // Loading the scene that is already active is a full reload, with the old run object destroyed
  // before a new one wakes.
  SceneManager::LoadScene("GamePlayScene");
  run.Frames(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Awake hub", "loaded StartScene", "unloaded StartScene",
                                               "Awake run", "loaded GamePlayScene", "OnDestroy run",
                                               "unloaded GamePlayScene", "Awake run", "loaded GamePlayScene"}));
  EXPECT_NE(GameObject::Find("hub"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressAndHoldsActivation) {
  auto op = SceneManager::LoadSceneAsync("GamePlayScene");
  // Set before a frame has run, so the load cannot finish first; progress then stops at 0.9 until
  // activation is allowed.
  op->SetAllowSceneActivation(false);
  run.Frames(10);
  EXPECT_EQ(op->progress(), 0.9f);  // exactly: pages release the load when they see it
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("run"), nullptr);
  op->SetAllowSceneActivation(true);
  run.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(GameObject::Find("run"), nullptr);
}

TEST_F(SceneLoadTest, ARootTakingOtherRootsWithItOnUnloadIsSafe) {
  run.engine().RegisterScene({"MenuScene", 1, [] {
    GameObject* overlay = GameObject::Create("overlay");
    overlay->AddComponent<Marker>();
    GameObject::Create("page")->AddComponent<TakesPartnerAlong>()->partner = overlay;
    GameObject::Create("backdrop")->AddComponent<Marker>();
  }});
  SceneManager::LoadScene("MenuScene");
  run.Frames(1);
  gEvents.clear();
  SceneManager::LoadScene("GamePlayScene");
  run.Frames(1);

  // Exactly one entry per root, in whatever order, although overlay is both a root of the scene
  // and destroyed by page.
  for (const char* name : {"OnDestroy overlay", "OnDestroy page", "OnDestroy backdrop"}) {
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), name), 1) << name;
  }
  EXPECT_EQ(GameObject::Find("overlay"), nullptr);
  EXPECT_NE(GameObject::Find("run"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsRefused) {
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // A refused load still returns an operation, already done, so code that waits on isDone does not
  // wait for ever.
  EXPECT_TRUE(SceneManager::LoadSceneAsync("Nowhere")->isDone());
}

}  // namespace
