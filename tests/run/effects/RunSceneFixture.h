#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/settings/Settings.h"
#include "platform/tween/TweenSystem.h"
#include "run/GamePlayManager.h"
#include "state/StaticClass.h"
#include "support/TestSupport.h"

namespace run_test {

/// A run scene stepped by hand: tweens, recorded sound, an in-memory settings store, a seeded
/// random source and fresh process-wide fields.
class RunSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StaticClass::ResetProcessFields();
    engine::Settings::Use(store_.get());
    engine::Random::InitState(7);
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    audio_ = device.get();
    sim_.engine().AddSystem<engine::TweenSystem>();
    sim_.engine().AddSystem<engine::AudioSystem>(std::move(device));
  }
  void TearDown() override {
    engine::Settings::Use(nullptr);
    StaticClass::ResetProcessFields();
  }

  /// Runs build as one piece of construction: everything it makes wakes when it returns.
  void Build(const std::function<void()>& build) {
    sim_.engine().BeginConstruction();
    build();
    sim_.engine().EndConstruction();
  }

  /// A run manager with a coin sound, as the run scene has one.
  GamePlayManager* MakeRunManager() {
    GamePlayManager* run = nullptr;
    Build([&] {
      engine::GameObject* object = engine::GameObject::Create("GamePlayManager");
      run = object->AddComponent<GamePlayManager>();
      run->coinSound = engine::GameObject::Create("CoinSound", &object->transform())->AddComponent<engine::AudioSource>();
      run->coinSound->SetClip({.name = "coin", .length = 0.05f});
    });
    return run;
  }

  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  testing_support::SteppedEngine sim_;
  engine::RecordingAudioDevice* audio_ = nullptr;
};

}  // namespace run_test
