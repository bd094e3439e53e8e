#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "run/PoolManager.h"

namespace {

// Giving a copy back and taking one again, with this many copies of the template made: the
// cost does not grow with the copies.
void BM_TakeAfterGivingBack(benchmark::State& state) {
  engine::Engine engine;
  auto* pools = engine::GameObject::Create("Pool")->AddComponent<Pooling::PoolManager>();
  pools->passengers.push_back({"Passenger", [](engine::GameObject&) {}});
  pools->passegersParent = engine::GameObject::Create("Passengers");
  std::vector<engine::GameObject*> copies;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    copies.push_back(pools->InstantiatePassengers(0, {0, 0, static_cast<float>(i)}, engine::Quaternion::identity()));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    copies[next]->SetActive(false);
    benchmark::DoNotOptimize(pools->InstantiatePassengers(0, {1, 0, 0}, engine::Quaternion::identity()));
    next = (next + 7919) % copies.size();
  }
  state.counters["live"] = pools->liveCount();
}
BENCHMARK(BM_TakeAfterGivingBack)->Arg(100)->Arg(10000);

}  // namespace
