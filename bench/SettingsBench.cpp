/*
 * Times single calls on an on-disk settings store: overwriting one integer, overwriting one
 * string, and reading one integer among 200 keys. Each benchmark function opens its own store
 * before the timed loop, so opening and filling stay out of the figures.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/settings/Settings.h"

namespace {

// A store in its own temporary folder, removed with the folder when the benchmark ends.
class BenchStore {
 public:
  // The process id keeps concurrent runs apart; benchmarks within one process reuse the same path.
  BenchStore()
      : folder_(std::filesystem::temp_directory_path() / ("tambrel-bench-settings-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    store_ = engine::SettingsStore::Open(folder_ / "settings.db");
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  ~BenchStore() {
    // Members outlive the destructor's body, so the store must be released here, before its files
    // are deleted.
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  engine::SettingsStore* get() { return store_.get(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::SettingsStore> store_;
};

void BM_SettingsSetInt(benchmark::State& state) {
  BenchStore store;
  if (!store.get()) {
    state.SkipWithError("cannot open the settings store");
    return;
  }
  int value = 0;
  // Counting up makes every write differ from the value already stored.
  for (auto _ : state) store.get()->SetInt("TotalGold", ++value);
}
BENCHMARK(BM_SettingsSetInt);

void BM_SettingsSetString(benchmark::State& state) {
  BenchStore store;
  if (!store.get()) {
    state.SkipWithError("cannot open the settings store");
    return;
  }
  int value = 0;
  // The timing includes building the number's text.
  for (auto _ : state) store.get()->SetString("Train2Timer", std::to_string(++value));
}
BENCHMARK(BM_SettingsSetString);

void BM_SettingsGetInt(benchmark::State& state) {
  BenchStore store;
  if (!store.get()) {
    state.SkipWithError("cannot open the settings store");
    return;
  }
  // Key 57 holds 57, distinct from the fallback 0.
  for (int i = 0; i < 200; ++i) store.get()->SetInt("LockStatus" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.get()->GetInt("LockStatus57", 0));
}
BENCHMARK(BM_SettingsGetInt);

}  // namespace
