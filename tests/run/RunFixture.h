/*
 * Lets run tests build a small scene, put objects in the train's way and step frames until
 * something happens. SetUp makes the engine, Build fills it with managers and templates, and
 * Running also starts the run. A test then places obstacles or passengers by their z and waits
 * with StepUntil. StaticClass and the settings are process-wide, so they are reset or replaced
 * around each test and must be in place before Build.
 */
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "content/run/RunTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "platform/tween/TweenSystem.h"
#include "run/GamePlayManager.h"
#include "run/PoolManager.h"
#include "run/TrainComponents.h"
#include "run/TrainMovement.h"
#include "state/StaticClass.h"

/// A bare run scene made in the test: physics and tweens stepping, the pool manager with the
/// game's own templates, the run manager with the game's trains and curved pieces, two empty
/// scenery blocks and no pages.
class RunFixture : public ::testing::Test {
 protected:
  // batch is the number of pieces one SpawnStraightPaths call lays, and themes the number of empty
  // scenery blocks. The defaults give a level 1 run with the tutorial already done.
  struct Options {
    int level = 1;
    bool tutorialDone = true;
    int batch = 10;
    int themes = 2;
  };

  // The fixed seed makes random choices repeat from test to test. A test may call TearDown and
  // SetUp again to get a fresh engine; the in-memory store belongs to the fixture and carries
  // over, so Build writes the level and tutorial flag each time.
  void SetUp() override {
    StaticClass::ResetProcessFields();
    engine::Settings::Use(store_.get());
    engine::Random::InitState(7);
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
    stepped_ = std::make_unique<testing_support::SteppedEngine>();
    stepped_->engine().AddSystem<engine::PhysicsSystem>(stepped_->engine());
    stepped_->engine().AddSystem<engine::TweenSystem>();
  }

  // The engine goes first, while the settings store and static fields are still there for anything
  // its components do on destruction.
  void TearDown() override {
    stepped_.reset();
    engine::Settings::Use(nullptr);
    StaticClass::ResetProcessFields();
  }

  /// Builds the scene and wakes it; the run has not started.
  GamePlayManager& Build(const Options& options) {
    // Written before the scene wakes, so that components reading the level or the tutorial flag on
    // waking find the chosen values.
    StaticClass::SetLevelsUnlocked(options.level);
    StaticClass::SetTutorialCompleted(options.tutorialDone ? "true" : "false");
    engine::Engine& e = stepped_->engine();
    // The managers' fields are filled in after AddComponent, so waking has to wait for
    // EndConstruction; otherwise they would wake without their templates.
    e.BeginConstruction();
    auto* pool = engine::GameObject::Create("Pool")->AddComponent<Pooling::PoolManager>();
    pool->obstacles = content::run::RunTemplates::Obstacles();
    pool->passengers = content::run::RunTemplates::Passengers();
    pool->goldPassengers = content::run::RunTemplates::GoldPassengers();
    pool->trackCollider = content::run::RunTemplates::TrackCollider();
    pool->trackModel = content::run::RunTemplates::TrackModel();
    auto* run = engine::GameObject::Create("Run")->AddComponent<GamePlayManager>();
    run->tracksCreatedAtATime = options.batch;
    run->trains = content::run::RunTemplates::Trains();
    run->blasts = content::run::RunTemplates::Blasts();
    run->leftCurvedPath = content::run::RunTemplates::LeftCurvedPath();
    run->rightCurvedPath = content::run::RunTemplates::RightCurvedPath();
    run->rightCurvedPathPosition = {GamePlayManager::kLaneOffset, 0, 0};
    run->kingPassenger = content::run::RunTemplates::KingPassenger();
    run->key = content::run::RunTemplates::Key();
    run->keyEffect = content::run::RunTemplates::KeyEffect();
    run->flag = content::run::RunTemplates::Flag();
    run->straightPath = engine::GameObject::Create("StraightPath");
    run->loadingPage = engine::GameObject::Create("LoadingPage");
    // Starts hidden because tests take its appearance as the sign that a reload has begun.
    run->loadingPage->SetActive(false);
    run->myCamera = engine::GameObject::Create("Camera");
    for (int i = 0; i < options.themes; ++i) {
      run->themes.push_back(engine::GameObject::Create("Theme" + std::to_string(i)));
      // Far behind the start, since the train runs towards positive z.
      run->themes.back()->transform().SetPosition({0, 0, -500});
    }
    e.EndConstruction();
    return *run;
  }

  /// Builds, starts the run and lets the train go.
  GamePlayManager& Running(const Options& options) {
    GamePlayManager& run = Build(options);
    run.Gamestart();
    // Sets the flag directly instead of waiting for the count-down, so the train can move from the
    // first step.
    run.mutableState().startGame = true;
    return run;
  }

  // Needs a built run whose train exists; the instance is dereferenced unchecked, as is the engine
  // in EnginePosition.
  TrainComponents& Train() { return *TrainComponents::_instance; }
  engine::Vector3 EnginePosition() {
    return GamePlayManager::Instance->state().currentTrainEngine->transform().position();
  }

  /// Steps frames until done() holds or the frame budget is spent; answers done().
  template <typename Done>
  bool StepUntil(Done done, int maxFrames = 3000) {
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // evaluated again for the answer, so done must not have side effects.
    for (int i = 0; i < maxFrames && !done(); ++i) stepped_->Frames(1);
    return done();
  }

  /// An object of the pool's template kind placed on the left lane at z.
  engine::GameObject* Obstacle(float z, int kind = 1) {
    return Pooling::PoolManager::Instance->InstantiateObstacle(kind, {0, 0.25f, z}, engine::Quaternion::identity());
  }
  // Stands half a unit to the side of the left lane, whose centre is x = 0.
  engine::GameObject* Passenger(float z) {
    return Pooling::PoolManager::Instance->InstantiatePassengers(0, {-0.5f, 0, z}, engine::Quaternion::identity());
  }
  engine::GameObject* Tagged(const char* tag, engine::Vector3 at, engine::Vector3 size = {1.0f, 1.0f, 0.3f});

  testing_support::SteppedEngine& stepped() { return *stepped_; }

 private:
  // Declared before the engine so that it is destroyed after it.
  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  std::unique_ptr<testing_support::SteppedEngine> stepped_;
};

inline engine::GameObject* RunFixture::Tagged(const char* tag, engine::Vector3 at, engine::Vector3 size) {
  engine::GameObject* object = engine::GameObject::Create(tag);
  object->SetTag(tag);
  object->transform().SetPosition(at);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter({0, 0.5f, 0});
  return object;
}
