/*
 * Runs a coin burst as a chain of delayed calls: showing the object schedules the spread and the
 * flight, and the flight schedules the hiding. Coins that land call PlayCoinSound, whose pitch and
 * times carry over from one showing to the next. The target is read from StaticClass on showing
 * and the start position 0.01 s later, so both must be set by then.
 */
#include "run/effects/CoinCollectionEffect.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "run/GamePlayManager.h"
#include "state/StaticClass.h"

void CoinCollectionEffect::OnEnable() {
  // Calls left over from a flight cut short by hiding would end this one early.
  CancelInvoke();
  mTargetPoint = StaticClass::CoinEffectTargetObject();
  Invoke("SpreadCoins", 0.01f, [this] { SpreadCoins(); });
  // With the default 0.3 the flight is called at 0.2 s.
  Invoke("FlyToTarget", effectTravelSpeed - 0.1f, [this] { FlyToTarget(); });
}

void CoinCollectionEffect::SpreadCoins() {
  for (engine::GameObject* coin : mCoins) {
    if (!coin) continue;
    engine::Tween::CancelAll(coin);
    coin->transform().SetPosition(StaticClass::mCoinEffectStartPos);
    coin->SetActive(true);
    // The spread point is a local position, so the coins scatter round their parent's origin.
    const engine::Vector3 to{static_cast<float>(engine::Random::Range(-400, 400)),
                             static_cast<float>(engine::Random::Range(-250, 250)), 0.0f};
    engine::Tween::MoveTo(coin, {.to = to,
                                 .axes = engine::Axes::xy,
                                 .time = effectTravelSpeed,
                                 .ease = engine::EaseType::linear,
                                 .isLocal = true,
                                 .decoration = true});
  }
}

void CoinCollectionEffect::FlyToTarget() {
  if (mTargetPoint) {
    const engine::Vector3 target = mTargetPoint->transform().position();
    for (std::size_t i = 0; i < mCoins.size(); ++i) {
      if (!mCoins[i]) continue;
      engine::Tween::MoveTo(mCoins[i], {.to = target,
                                        .time = 0.6f,
                                        .delay = static_cast<float>(i) * 0.015f,
                                        .ease = engine::EaseType::easeInBack,
                                        .decoration = true,
                                        .onComplete = [this] { PlayCoinSound(); }});
    }
  }
  // The wait counts from the start of the flight and is set even without a target, so the effect
  // still ends.
  Invoke("HideCoins", effectTravelSpeed + static_cast<float>(mCoins.size()) * 0.035f,
         [this] { HideCoins(); });
}

void CoinCollectionEffect::HideCoins() {
  for (engine::GameObject* coin : mCoins) {
    if (!coin) continue;
    engine::Tween::CancelAll(coin);
    coin->SetActive(false);
  }
  gameObject().SetActive(false);
}

void CoinCollectionEffect::PlayCoinSound() {
  const float now = engine::Time::time();
  // Returns before either time changes, so a silent coin leaves the rhythm alone. Coins landing
  // 0.015 s apart sound about once in seven.
  if (now - oldTimePlayCoin < 0.1f) return;
  float pitch = minPitchCoin;
  if (oldTime == 0.0f) {
    // The very first coin sounds low but leaves pitchCoin as the scene set it, so the next
    // quick coin starts the climb from there.
    oldTime = now;
  } else {
    const float previous = oldTime;
    oldTime = now;
    // With the defaults, quick coins after the first climb from 0.95 to 0.99, then stop at 1.0.
    // After a pause the pitch is 0.8, and the next quick coin gets 0.84.
    pitch = now - previous < 0.5f ? std::min(maxPitchCoin, pitchCoin + numChangePith) : minPitchCoin;
    pitchCoin = pitch;
  }
  // Times and pitch move on even when there is no source to play, so a missing sound doesn't stall
  // the climb.
  oldTimePlayCoin = now;
  engine::AudioSource* sound = GamePlayManager::Instance ? GamePlayManager::Instance->coinSound : nullptr;
  if (!sound) return;
  sound->SetPitch(pitch);
  sound->Play();
}
