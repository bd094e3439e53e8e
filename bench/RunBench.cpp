#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "content/SceneSet.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/Settings.h"
#include "run/GamePlayManager.h"
#include "state/GameConstants_Korvane.h"
#include "state/StaticClass.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// The real run scene on a fresh engine, with the game's systems, an in-memory settings store
// and the run started by its own count-down.
class Run {
 public:
  Run(int level, int passengerTarget) {
    engine::Debug::SetEcho(false);
    StaticClass::ResetProcessFields();
    engine::Settings::Use(store_.get());
    engine::Random::InitState(5);
    engine::Screen::SetSize(1080, 1920);
    engine::Settings::SetInt(GameConstants_Korvane::DOB_POPUP, 1);
    StaticClass::SetTutorialCompleted("true");
    StaticClass::SetLevelsUnlocked(level);
    StaticClass::SetCurrentPassengerTarget(passengerTarget);
    engine_ = std::make_unique<engine::Engine>();
    content::InstallSystems(*engine_);
    content::RegisterScenes(*engine_);
    engine_->LoadScene("GamePlayScene");
    while (!GamePlayManager::Instance || !GamePlayManager::Instance->startGame) engine_->Step(kFrame);
  }
  ~Run() {
    engine_.reset();
    engine::Settings::Use(nullptr);
    StaticClass::ResetProcessFields();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(kFrame);
  }
  /// Wall-clock seconds of n frames.
  double Time(int n) {
    const auto start = Clock::now();
    Frames(n);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  const GamePlayManager& manager() const { return *GamePlayManager::Instance; }

 private:
  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  std::unique_ptr<engine::Engine> engine_;
};

// Simulated seconds of running per wall-clock second, from the start of a level-3 run that
// never reaches its target.
void BM_RunSpeedOverRealTime(benchmark::State& state) {
  for (auto _ : state) {
    Run run(3, 100000);
    constexpr int kFrames = 60 * 60;
    const double wall = run.Time(kFrames);
    state.counters["simulated_s"] = kFrames * kFrame;
    state.counters["times_real_time"] = kFrames * kFrame / wall;
    state.counters["pieces_laid"] = run.manager().currentTracksCreated;
  }
}
BENCHMARK(BM_RunSpeedOverRealTime)->Iterations(1)->Unit(benchmark::kMillisecond);

// Cost of one frame once 100 and once 2,000 pieces per lane are laid, in the same long run,
// and the run's peak memory.
void BM_FrameCostAsTrackGrows(benchmark::State& state) {
  for (auto _ : state) {
    Run run(3, 100000);
    constexpr int kSample = 120;
    while (run.manager().currentTracksCreated < 100) run.Frames(1);
    const double at100 = run.Time(kSample) / kSample;
    const int laidAt100 = run.manager().currentTracksCreated;
    while (run.manager().currentTracksCreated < 2000) run.Frames(1);
    const double at2000 = run.Time(kSample) / kSample;
    const int laidAt2000 = run.manager().currentTracksCreated;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["us_per_frame_at_100"] = at100 * 1e6;
    state.counters["us_per_frame_at_2000"] = at2000 * 1e6;
    state.counters["ratio"] = at2000 / at100;
    state.counters["pieces_sampled_first"] = laidAt100;
    state.counters["pieces_sampled_last"] = laidAt2000;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["failed"] = run.manager().levelFailed ? 1 : 0;
  }
}
BENCHMARK(BM_FrameCostAsTrackGrows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
