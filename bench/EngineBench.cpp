#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

// A small per-frame behaviour, as a waiting passenger or a spinning pickup has.
class Spinner : public engine::Component {
 public:
  float angle = 0.0f;

 protected:
  void Update() override { angle += 1.5f; }
};

// One engine frame with 10,000 objects, half of them hidden, each with one Update component.
void BM_FrameWithObjects(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = engine::GameObject::Create("object" + std::to_string(i));
    object->AddComponent<Spinner>();
    if (i % 2 == 1) object->SetActive(false);
  }
  engine.Step(1.0f / 60.0f);  // the first frame runs every Start
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
