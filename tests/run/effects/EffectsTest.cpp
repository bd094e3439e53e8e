// The small self-running effects: hop, self-switch-off, gold counter, gold burst, crash push.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "run/effects/BlastAnimation.h"
#include "run/effects/CoinsUpdate.h"
#include "run/effects/DestroyEffectItself.h"
#include "run/effects/GoldAddingEffect.h"
#include "run/effects/PassengerJump.h"
#include "run/effects/RunSceneFixture.h"

namespace {

using EffectsTest = run_test::RunSceneTest;

// The waits are set against the 0.5 s delay: still on the ground at 0.45 s, well into the hop at
// 0.75 s.
TEST_F(EffectsTest, PassengerHopsAfterItsDelayAndHidingStopsTheHopAndThePendingStart) {
  PassengerJump* jump = nullptr;
  Build([&] {
    engine::GameObject* passenger = engine::GameObject::Create("Passenger");
    jump = passenger->AddComponent<PassengerJump>();
    jump->jumpValue = 2.0f;
    jump->delay = 0.5f;
  });
  engine::GameObject& passenger = jump->gameObject();

  sim_.Seconds(0.45f);
  EXPECT_EQ(passenger.transform().position().y, 0.0f);
  sim_.Seconds(0.3f);
  EXPECT_GT(passenger.transform().position().y, 0.5f);

  // Hidden mid-hop, then shown before a new delay has passed: it waits where it was left.
  passenger.SetActive(false);
  // Read after hiding, so it is the height at which the hop was cut off.
  const float left = passenger.transform().position().y;
  passenger.SetActive(true);
  // 0.3 s is shorter than the new delay, so any movement here would come from the old hop carrying
  // on.
  sim_.Seconds(0.3f);
  EXPECT_EQ(passenger.transform().position().y, left);

  // Hidden before its delay ran out: the stale start does not fire while it is hidden.
  passenger.SetActive(false);
  // Longer than the whole delay, so a start left pending would come due while the passenger is
  // hidden.
  sim_.Seconds(1.0f);
  passenger.transform().SetPosition({0.0f, 0.0f, 0.0f});
  passenger.SetActive(true);
  sim_.Seconds(0.3f);
  EXPECT_EQ(passenger.transform().position().y, 0.0f);
  // 0.7 s after the last showing, the fresh delay has run out and the passenger hops again, so
  // hiding cancels one start but not later ones.
  sim_.Seconds(0.4f);
  EXPECT_GT(passenger.transform().position().y, 0.0f);
}

TEST_F(EffectsTest, EffectHidesItselfFiveSecondsAfterEachShowing) {
  engine::GameObject* effect = nullptr;
  Build([&] {
    effect = engine::GameObject::Create("Effect");
    effect->AddComponent<DestroyEffectItself>();
  });
  // 4.9 s and 5.1 s lie on either side of the five-second limit.
  sim_.Seconds(4.9f);
  EXPECT_TRUE(effect->activeSelf());
  sim_.Seconds(0.2f);
  EXPECT_FALSE(effect->activeSelf());

  effect->SetActive(true);
  sim_.Seconds(3.0f);
  // Hiding must cancel the running timer. If it survived, it would fire 2 s into the third showing
  // and the effect would be gone by the check at 4 s.
  effect->SetActive(false);
  effect->SetActive(true);
  sim_.Seconds(4.0f);  // 7 s after the second showing, 4 s after the third
  EXPECT_TRUE(effect->activeSelf());
  sim_.Seconds(1.1f);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(EffectsTest, GoldCounterFollowsTheTotalOnlyWhileShown) {
  engine::Text* text = nullptr;
  Build([&] {
    engine::GameObject* counter = engine::GameObject::Create("TotalGold");
    text = counter->AddComponent<engine::Text>();
    counter->AddComponent<CoinsUpdate>();
  });
  // The counter already shows the stored total of 100 when it wakes, before any gold is added.
  EXPECT_EQ(text->text(), "100");
  StaticClass::AddGold(50, false);
  EXPECT_EQ(text->text(), "150");

  text->gameObject().SetActive(false);
  StaticClass::AddGold(25, false);
  EXPECT_EQ(text->text(), "150");
  // A hidden counter takes itself off the list of texts that AddGold updates, so the list must be
  // empty here.
  EXPECT_TRUE(StaticClass::UpdatingText.empty());

  // The 25 added while hidden was missed, so showing the counter has to read the total again: 150
  // + 25 = 175.
  text->gameObject().SetActive(true);
  EXPECT_EQ(text->text(), "175");
}

TEST_F(EffectsTest, GoldBurstFliesEachImageFromTheScreenCentreHomeThenHides) {
  // The size is set before the burst is shown because the starting point is half of it, 640 by
  // 360.
  engine::Screen::SetSize(1280, 720);
  MakeRunManager();
  GoldAddingEffect* burst = nullptr;
  Build([&] {
    engine::GameObject* object = engine::GameObject::Create("GoldAddingEffect");
    burst = object->AddComponent<GoldAddingEffect>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* image = engine::GameObject::Create("Gold", &object->transform());
      // The images get distinct homes at x 0, 100 and 200, which the burst has to remember before
      // it moves them to the centre.
      image->transform().SetPosition({100.0f * static_cast<float>(i), 600.0f, 0.0f});
      burst->allImages.push_back(image);
    }
    object->SetActive(false);
  });
  burst->gameObject().SetActive(true);
  EXPECT_EQ(burst->pos, (engine::Vector3{640.0f, 360.0f, 0.0f}));
  // The third image waits at the centre during its 0.2 s delay.
  EXPECT_EQ(burst->allImages[2]->transform().position(), (engine::Vector3{640.0f, 360.0f, 0.0f}));

  // Images leave 0.1 s apart, so at 0.2 s only the first is home and only one landing sound has
  // played.
  sim_.Seconds(0.2f);
  EXPECT_NEAR(burst->allImages[0]->transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(burst->allImages[0]->transform().position().y, 600.0f, 1e-3f);
  EXPECT_EQ(audio_->plays().size(), 1u) << "the first image has landed, the second not yet";
  sim_.Seconds(0.15f);  // hidden at 3 x 0.1 s
  EXPECT_FALSE(burst->gameObject().activeSelf());
}

TEST_F(EffectsTest, CrashPushesBodiesWithinTheRadiusOnlyAwayAndUp) {
  sim_.engine().AddSystem<engine::PhysicsSystem>();
  engine::Rigidbody* nearBody = nullptr;
  engine::Rigidbody* farBody = nullptr;
  // Makes a body with a collider and no gravity, so that any speed it has later can only come from
  // the push.
  auto body = [](const char* name, engine::Vector3 at) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetPosition(at);
    object->AddComponent<engine::SphereCollider>();
    auto* rb = object->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    return rb;
  };
  Build([&] {
    nearBody = body("Near", {2.0f, 0.0f, 0.0f});
    farBody = body("Far", {20.0f, 0.0f, 0.0f});
  });
  // Lets physics take in the two bodies before the blast looks for them.
  sim_.Frames(2);
  // The blast stands at the origin with a radius of 6, so the body at 2 is inside and the one at
  // 20 outside. All three are at height 0, so any upward speed comes from an added lift and not
  // from the direction of the push.
  Build([&] { engine::GameObject::Create("Blast")->AddComponent<BlastAnimation>()->explosionRadius = 6.0f; });
  sim_.Frames(3);

  EXPECT_GT(nearBody->velocity().x, 0.0f);
  EXPECT_GT(nearBody->velocity().y, 0.0f);
  // Exact zero is a fair test because nothing else acts on the far body.
  EXPECT_EQ(farBody->velocity(), engine::Vector3::zero());
}

}  // namespace
