/*
 * Runs the game's own scene inside a headless host and steps it at a fixed 60 frames a second.
 * Load stores the level and tutorial state before loading the scene, since the scene starts from
 * them. Waiting and tapping both go through Frames, so the bot gets its turn before every step.
 */
#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "driver/AppHost.h"
#include "driver/RunBot.h"
#include "platform/core/Input.h"
#include "platform/settings/Settings.h"
#include "run/GamePlayManager.h"
#include "state/GameConstants_Korvane.h"
#include "state/StaticClass.h"
#include "support/TestSupport.h"

inline constexpr float kFrame = 1.0f / 60.0f;

/// The real run scene in the headless app, played by the bot.
class RunScene : public ::testing::Test {
 protected:
  void SetUp() override {
    StaticClass::ResetProcessFields();
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
    host_ = std::make_unique<driver::AppHost>(driver::AppOptions{.dataDir = dir_.path().string(), .seed = 11});
    engine::Settings::SetInt(GameConstants_Korvane::DOB_POPUP, 1);
  }
  void TearDown() override {
    host_.reset();
    StaticClass::ResetProcessFields();
  }

  void Load(int level, bool tutorialDone) {
    StaticClass::SetLevelsUnlocked(level);
    StaticClass::SetTutorialCompleted(tutorialDone ? "true" : "false");
    host_->engine().LoadScene("GamePlayScene");
    // Gives the load two frames to finish before the manager is looked up.
    Frames(2);
    ASSERT_NE(GamePlayManager::Instance, nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      bot_.BeforeFrame();
      host_->engine().Step(kFrame);
    }
  }
  bool Until(const std::function<bool()>& done, float seconds) {
    // Seconds become a frame budget, so 3 s allows about 180 steps however long they take in real
    // time.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Frames(1);
    return done();
  }
  // Press and release fall in separate frames, so the game sees the pointer held for one step.
  void Tap() {
    engine::Input::FeedPointerMove(540, 900);
    engine::Input::FeedPointerDown(540, 900);
    Frames(1);
    engine::Input::FeedPointerUp(540, 900);
    Frames(1);
  }
  /// The run manager of the scene loaded now; ids are never reused, addresses may be.
  static engine::ComponentId RunId() { return GamePlayManager::Instance ? GamePlayManager::Instance->id() : 0; }
  float EngineZ() { return GamePlayManager::Instance->state().currentTrainEngine->transform().position().z; }

  // Declared before the host, so the directory outlives the app that keeps its data there.
  testing_support::TempDir dir_;
  std::unique_ptr<driver::AppHost> host_;
  driver::RunBot bot_;
};

