#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "run/GamePlayManager.h"
#include "run/effects/RunSceneFixture.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "state/StaticClass.h"

namespace popup_test {

/// A run scene with a 1280 x 720 canvas for the popups, a run manager with the sounds the
/// popups play, the reward router, and named presses as the headless driver makes them.
class PopupSceneTest : public run_test::RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    ui_ = &sim_.engine().AddSystem<engine::UiEventSystem>();
    run_ = MakeRunManager();
    Build([&] {
      levelUpSound_ = Sound("LevelUpSound");
      run_->levelUpSound = levelUpSound_;
      run_->coinBlastSound = Sound("CoinBlastSound");
      router_ = engine::GameObject::Create("Router")->AddComponent<BridgeManager_Korvane>();
      engine::GameObject* canvas = engine::GameObject::Create("Canvas");
      auto* ui = canvas->AddComponent<engine::Canvas>();
      ui->SetReferenceResolution({1280.0f, 720.0f});
      canvas_ = &ui->rectTransform();
    });
  }

  engine::AudioSource* Sound(const std::string& name) {
    auto* source = engine::GameObject::Create(name, &run_->transform())->AddComponent<engine::AudioSource>();
    source->SetClip({.name = name, .length = 0.3f});
    return source;
  }

  /// Presses the first shown control of this name; fails the test when nothing acted.
  void Press(const std::string& name) { ASSERT_TRUE(ui_->Click(name)) << name; }
  /// Presses the first shown control of this name; whether it acted.
  bool TryPress(const std::string& name) { return ui_->Click(name); }

  static void SetGold(int gold) { engine::Settings::SetInt(StaticClass::TotalGold, gold); }

  engine::UiEventSystem* ui_ = nullptr;
  GamePlayManager* run_ = nullptr;
  engine::AudioSource* levelUpSound_ = nullptr;
  BridgeManager_Korvane* router_ = nullptr;
  engine::RectTransform* canvas_ = nullptr;
};

}  // namespace popup_test
