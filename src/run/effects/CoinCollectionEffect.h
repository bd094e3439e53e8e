#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

/// Coins that burst out around a start point and fly into a counter. Each time it is shown it
/// takes its start and target from StaticClass (mCoinEffectStartPos, mCoinEffectTarget), spreads
/// the coins, flies them to the target with a rising coin sound, then hides itself.
class CoinCollectionEffect : public engine::Component {
 public:
  engine::GameObject* mTargetPoint = nullptr;
  /// The coin images, children of this effect.
  std::vector<engine::GameObject*> mCoins;
  /// Seconds of the spread; the flight starts 0.1 s before it ends.
  float effectTravelSpeed = 0.3f;
  float maxPitchCoin = 1.0f;
  float minPitchCoin = 0.8f;
  float pitchCoin = 0.95f;
  /// Pitch step between coins that land less than 0.5 s apart.
  float numChangePith = 0.04f;
  /// Scaled time of the last coin that sounded (0: none yet).
  float oldTime = 0.0f;
  /// Scaled time of the last coin sound played.
  float oldTimePlayCoin = 0.0f;

  /// One arriving coin: plays the run manager's coin sound unless one played less than 0.1 s ago. The
  /// first sound of this effect plays at minPitchCoin; after that each coin within 0.5 s of the
  /// last one that sounded plays numChangePith above pitchCoin (at most maxPitchCoin), and a
  /// coin after a longer gap drops back to minPitchCoin.
  void PlayCoinSound();

 protected:
  void OnEnable() override;

 private:
  void SpreadCoins();
  void FlyToTarget();
  void HideCoins();
};
