/*
 * Checks the coin shower both by ear and by eye. The sound tests call PlayCoinSound at chosen
 * clock times and read back the pitches that the audio recorded, so only the gaps between coins
 * matter. The flight test shows the effect and follows all the coins to the target. The effect is
 * built hidden, because showing it starts the flight and the start position and target have to be
 * set first.
 */
#include "run/effects/CoinCollectionEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "run/effects/RunSceneFixture.h"

namespace {

class CoinCollectionEffectTest : public run_test::RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    MakeRunManager();
    Build([&] {
      engine::GameObject* object = engine::GameObject::Create("GoldCoinEffect");
      effect_ = object->AddComponent<CoinCollectionEffect>();
      for (int i = 0; i < 16; ++i) {
        engine::GameObject* coin = engine::GameObject::Create("Coin", &object->transform());
        // Coins start hidden, so seeing them active later proves that the effect itself showed
        // them.
        coin->SetActive(false);
        effect_->mCoins.push_back(coin);
      }
      target_ = engine::GameObject::Create("Target");
      target_->transform().SetPosition({500.0f, 300.0f, 0.0f});
      object->SetActive(false);
    });
  }

  /// Steps until the scaled clock reads at least t, then lets one coin arrive.
  void CoinAt(float t) {
    while (engine::Time::time() < t) sim_.Frames(1);
    effect_->PlayCoinSound();
  }

  std::vector<float> PlayedPitches() const {
    std::vector<float> pitches;
    for (const auto& play : audio_->plays()) pitches.push_back(play.params.pitch);
    return pitches;
  }

  CoinCollectionEffect* effect_ = nullptr;
  engine::GameObject* target_ = nullptr;
};

// The second coin comes 0.05 s after the first, inside the 0.1 s window, and adds no sound.
TEST_F(CoinCollectionEffectTest, FirstSoundIsLowAndCoinsWithinATenthShareOneSound) {
  CoinAt(1.0f);
  CoinAt(1.05f);
  const std::vector<float> pitches = PlayedPitches();
  ASSERT_EQ(pitches.size(), 1u);
  EXPECT_FLOAT_EQ(pitches[0], 0.8f);
}

// A climb adds 0.04, so 0.99 is one step above 0.95 and not above the 0.8 just played. Another
// step would give 1.03, which is held at 1.
TEST_F(CoinCollectionEffectTest, QuickCoinsClimbFromTheScenePitchUpToTheTop) {
  CoinAt(1.0f);
  CoinAt(1.05f);  // too soon: silent
  CoinAt(1.2f);
  CoinAt(1.4f);
  CoinAt(1.6f);
  const std::vector<float> pitches = PlayedPitches();
  ASSERT_EQ(pitches.size(), 4u);
  EXPECT_FLOAT_EQ(pitches[0], 0.8f);
  EXPECT_NEAR(pitches[1], 0.99f, 1e-5f);
  EXPECT_FLOAT_EQ(pitches[2], 1.0f);
  EXPECT_FLOAT_EQ(pitches[3], 1.0f);
}

TEST_F(CoinCollectionEffectTest, AGapOfHalfASecondDropsBackToTheLowPitchAndClimbsFromThere) {
  CoinAt(1.0f);
  CoinAt(1.2f);
  // 0.6 s after the last coin is past the half-second limit, so the pitch falls to 0.8. The next
  // coin, 0.15 s later, climbs from there to 0.84 and not from the scene pitch.
  CoinAt(1.8f);
  CoinAt(1.95f);
  const std::vector<float> pitches = PlayedPitches();
  ASSERT_EQ(pitches.size(), 4u);
  EXPECT_FLOAT_EQ(pitches[2], 0.8f);
  EXPECT_NEAR(pitches[3], 0.84f, 1e-5f);
}

TEST_F(CoinCollectionEffectTest, ShownItFliesEveryCoinFromTheStartToTheTargetThenHidesItself) {
  // Both values must be set before the effect is shown, since it picks them up at that moment.
  StaticClass::mCoinEffectStartPos = {100.0f, 100.0f, 0.0f};
  StaticClass::mCoinEffectTarget = target_->id();
  effect_->gameObject().SetActive(true);
  EXPECT_EQ(effect_->mTargetPoint, target_);

  sim_.Seconds(0.05f);
  for (engine::GameObject* coin : effect_->mCoins) EXPECT_TRUE(coin->activeSelf());

  // The flight starts at 0.2 s; the last coin leaves 15 x 0.015 s later and lands 0.6 s after
  // that (1.025 s), before the effect hides at 0.2 + 0.3 + 16 x 0.035 = 1.06 s.
  sim_.Seconds(0.95f);
  // At 1.0 s the last coin is still in the air, so hiding now would cut its flight short.
  EXPECT_TRUE(effect_->gameObject().activeSelf());
  sim_.Seconds(0.15f);
  EXPECT_FALSE(effect_->gameObject().activeSelf());
  for (engine::GameObject* coin : effect_->mCoins) {
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_NEAR(coin->transform().position().x, 500.0f, 0.01f);
    EXPECT_NEAR(coin->transform().position().y, 300.0f, 0.01f);
  }
  EXPECT_FALSE(audio_->plays().empty());
}

}  // namespace
