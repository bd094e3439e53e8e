#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace {

// One engine frame with 10,000 move tweens running (ping-pong, so none of them ends).
void BM_FrameWithMoveTweens(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem<engine::TweenSystem>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = engine::GameObject::Create("mover" + std::to_string(i));
    engine::Tween::MoveTo(object, {.to = {static_cast<float>(i), 5, 0},
                                   .time = 2.0f,
                                   .ease = engine::EaseType::easeInOutBack,
                                   .loop = engine::LoopType::pingPong,
                                   .isLocal = i % 2 == 0});
  }
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// World-space moves of objects under a turned, scaled parent, as waiting passengers hop under
// their row: along the vertical (an axis the turn leaves straight, so a local move) or along the
// ground (through the parent's cached space).
void BM_FrameWithWorldMovesUnderATurnedParent(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem<engine::TweenSystem>();
  engine::GameObject* row = engine::GameObject::Create("row");
  row->transform().SetEulerAngles({0, 30, 0});
  row->transform().SetLocalScale({2, 2, 2});
  const bool vertical = state.range(1) != 0;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = engine::GameObject::Create("passenger", &row->transform());
    object->transform().SetLocalPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
    engine::Tween::MoveTo(object, {.to = {3, 0.6f, 3},
                                   .axes = vertical ? engine::Axes::y : engine::Axes::xz,
                                   .time = 0.4f,
                                   .ease = engine::EaseType::easeOutBack,
                                   .loop = engine::LoopType::pingPong});
  }
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithWorldMovesUnderATurnedParent)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->ArgNames({"tweens", "vertical"})
    ->Unit(benchmark::kMicrosecond);

// One engine frame with 10,000 endless tweens whose objects are hidden: they wait aside.
void BM_FrameWithTweensOfHiddenObjects(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem<engine::TweenSystem>();
  engine::GameObject* holder = engine::GameObject::Create("holder");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = engine::GameObject::Create("hopper", &holder->transform());
    engine::Tween::MoveTo(object, {.to = {0, 1, 0}, .axes = engine::Axes::y, .loop = engine::LoopType::pingPong});
  }
  holder->SetActive(false);
  engine.Step(1.0f / 60.0f);
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTweensOfHiddenObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
