#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Volume.h"

namespace {

// The overlap tests that trigger pairs and sphere queries run, on turned volumes that touch.
void BM_OverlapTurnedBoxes(benchmark::State& state) {
  const engine::Volume a = engine::Volume::Box({0, 0, 0}, engine::Quaternion::Euler(0, 0, 45), {1, 1, 1});
  const engine::Volume b = engine::Volume::Box({0, 2.7f, 0}, engine::Quaternion::Euler(45, 0, 0), {1, 1, 1});
  for (auto _ : state) benchmark::DoNotOptimize(engine::Overlaps(a, b));
}
BENCHMARK(BM_OverlapTurnedBoxes);

void BM_OverlapBallAndTurnedBox(benchmark::State& state) {
  const engine::Volume box = engine::Volume::Box({0, 0, 0}, engine::Quaternion::Euler(0, 45, 0), {1, 1, 1});
  const engine::Volume ball = engine::Volume::Sphere({1.6f, 0, 0}, 0.2f);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Overlaps(ball, box));
}
BENCHMARK(BM_OverlapBallAndTurnedBox);

// A railway laid along z: per piece a solid sleeper box and two trigger volumes, as a run has.
void LayTrack(int pieces) {
  for (int i = 0; i < pieces; ++i) {
    engine::GameObject* piece = engine::GameObject::Create("piece");
    piece->transform().SetPosition({0, 0, 8.0f * static_cast<float>(i)});
    piece->AddComponent<engine::BoxCollider>()->SetSize({2.4f, 0.2f, 8});
    for (float z : {-2.0f, 2.0f}) {
      engine::GameObject* trigger = engine::GameObject::Create("trigger", &piece->transform());
      trigger->transform().SetLocalPosition({0, 0.5f, z});
      auto* volume = trigger->AddComponent<engine::BoxCollider>();
      volume->SetSize({2, 1, 0.5f});
      volume->SetIsTrigger(true);
    }
  }
}

// The magnet's query: every collider within 15 units of the train, with this much track laid.
void BM_MagnetQueryOverLongTrack(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem<engine::PhysicsSystem>();
  LayTrack(static_cast<int>(state.range(0)));
  engine.Step(1.0f / 60.0f);
  float z = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Physics::OverlapSphere({0, 0.5f, z}, 15.0f));
    z = z > 8000.0f ? 0.0f : z + 0.2f;
  }
}
BENCHMARK(BM_MagnetQueryOverLongTrack)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// One physics step with 500 small triggers bobbing over the track, as waiting passengers do:
// each moved trigger is tested against what lies near it.
void BM_StepWithMovingTriggers(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem<engine::PhysicsSystem>();
  LayTrack(1000);
  std::vector<engine::GameObject*> hoppers;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* hopper = engine::GameObject::Create("passenger");
    hopper->transform().SetPosition({0.6f, 0.5f, 16.0f * static_cast<float>(i)});
    auto* volume = hopper->AddComponent<engine::BoxCollider>();
    volume->SetSize({0.5f, 1.5f, 0.5f});
    volume->SetIsTrigger(true);
    hoppers.push_back(hopper);
  }
  engine.Step(1.0f / 60.0f);
  float phase = 0.0f;
  for (auto _ : state) {
    phase = phase > 1.0f ? 0.0f : phase + 0.05f;
    for (engine::GameObject* hopper : hoppers) {
      engine::Vector3 p = hopper->transform().position();
      p.y = 0.5f + phase;
      hopper->transform().SetPosition(p);
    }
    engine.Step(0.02f);
  }
}
BENCHMARK(BM_StepWithMovingTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
