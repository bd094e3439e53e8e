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

}  // namespace
