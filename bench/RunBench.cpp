// tambrel_bench_run: how fast the whole game plays headless, and whether a long run stays flat.
//
// The game runs as tambrel-sim runs it (the start scene's services, a fresh data folder, 60 Hz
// frames), with start-up left out of every figure: timing starts with the first frame after the
// run scene is loaded. Printed:
// - level play: 120 s from level 6 with the test player, pressing on through crashes, reloads
//   and level pages, as simulated seconds per wall-clock second;
// - the long run: a level-3 run with a stored target of 100000 and nobody at the controls, for
//   600 s: its speed, peak memory, live objects, components, running tweens and pooled copies at
//   fixed times, and the growth ratio (wall time per simulated second over the last 150 s,
//   divided by that over the first minute after its first second).
// Times are the least of --repeats runs, both on the wall clock and as the CPU time of the game's
// thread (steadier on a busy machine); the counts and memory come from the first run, which is
// the first thing this process does.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/RunBot.h"
#include "driver/Script.h"
#include "driver/StateDump.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"
#include "run/GamePlayManager.h"
#include "run/PoolManager.h"
#include "state/StaticClass.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
using Clock = std::chrono::steady_clock;

struct Options {
  int repeats = 3;
  int runSeconds = 600;
  int playSeconds = 120;
  std::uint64_t seed = 7;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tambrel-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

/// Seconds on the wall clock and of the calling thread's CPU time.
struct Times {
  double wall = 0.0;
  double cpu = 0.0;

  static Times Now() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return {std::chrono::duration<double>(Clock::now().time_since_epoch()).count(),
            static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
  }
  Times operator-(const Times& o) const { return {wall - o.wall, cpu - o.cpu}; }
  static Times Least(const Times& a, const Times& b) { return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)}; }
};

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int PooledCopies() {
  const Pooling::PoolManager* pools = Pooling::PoolManager::Instance;
  if (!pools) return 0;
  std::size_t copies = 0;
  for (const auto* kind : {&pools->obstaclesPooled, &pools->passengersPooled, &pools->goldPassengersPooled}) {
    for (const auto& pool : *kind) copies += pool.size();
  }
  return static_cast<int>(copies);
}

/// The app on a fresh data folder, brought by a script to the first frame of its run scene.
class Session {
 public:
  Session(std::uint64_t seed, const std::string& setup) : host_({.dataDir = folder_.path(), .seed = seed}) {
    std::istringstream in(setup);
    std::vector<driver::ScriptCommand> commands;
    std::string error;
    if (!driver::ParseScript(in, commands, &error)) Die("setup script: " + error);
    std::ostringstream out;
    driver::Driver script(host_, out);
    script.Load(std::move(commands));
    script.PlayHeadless(kFrame);
    if (script.failed()) Die("setup script: " + script.error());
    if (!GamePlayManager::Instance) Die("no run scene was loaded (are the game's assets found? TAMBREL_ASSETS names them)");
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() { StaticClass::ResetProcessFields(); }

  engine::Engine& engine() { return host_.engine(); }
  void Step() { host_.engine().Step(kFrame); }

 private:
  [[noreturn]] static void Die(const std::string& why) {
    std::fprintf(stderr, "tambrel_bench_run: %s\n", why.c_str());
    std::exit(1);
  }

  ScratchFolder folder_;
  driver::AppHost host_;
};

std::string RunSetup(int level, int target) {
  return "online off\nset DOB_popup int 1\nset HelpCompleted str true\nset Levels int " + std::to_string(level) +
         "\nset currentPassengerTarget int " + std::to_string(target) + "\nlaunch\nscene GamePlayScene\n";
}

// ---- The long run ----

struct Sample {
  int second = 0;
  Times time;  // since the run scene's first frame
  long peakKiB = 0;
  std::size_t objects = 0;
  std::size_t components = 0;
  std::size_t tweens = 0;
  int pooled = 0;
  int pieces = 0;
};

std::vector<Sample> LongRun(const Options& options, const std::vector<int>& marks) {
  StaticClass::ResetProcessFields();
  Session session(options.seed, RunSetup(3, 100000));
  engine::Engine& engine = session.engine();
  std::vector<Sample> samples;
  const Times start = Times::Now();
  std::size_t next = 0;
  for (int frame = 1; next < marks.size(); ++frame) {
    session.Step();
    if (frame != marks[next] * kFramesPerSecond) continue;
    Sample s;
    s.second = marks[next++];
    s.time = Times::Now() - start;
    s.peakKiB = PeakResidentKiB();
    s.objects = engine.objectCount();
    s.components = engine.componentCount();
    const auto* tweens = engine.GetSystem<engine::TweenSystem>();
    s.tweens = tweens ? tweens->runningCount() : 0;
    s.pooled = PooledCopies();
    s.pieces = GamePlayManager::Instance ? GamePlayManager::Instance->currentTracksCreated : 0;
    samples.push_back(s);
  }
  return samples;
}

// ---- Level play ----

struct PlayResult {
  Times time;
  int crashes = 0;
  int runs = 0;  // run scenes loaded, the first included
  int levelsCompleted = 0;
  int taps = 0;
};

// The buttons that carry play on past a page, the first one shown winning: decline gifts and
// keys, take level-up rewards, go on to the next level, start the run from the scene's menu.
constexpr std::string_view kPressOn[] = {"NoThanksClick", "ClaimClick", "OkBtn", "LevelComplete_Next_Click",
                                         "MenuStartClick"};

PlayResult LevelPlay(const Options& options) {
  StaticClass::ResetProcessFields();
  Session session(options.seed, RunSetup(6, 2));
  const engine::Engine& engine = session.engine();
  PlayResult result;
  int seenScene = 0;
  bool failed = false;
  bool completed = false;
  driver::RunBot bot;
  bot.SetEnabled(true);
  std::optional<engine::Vector2> pressed;
  const Times start = Times::Now();
  for (int frame = 0; frame < options.playSeconds * kFramesPerSecond; ++frame) {
    bot.BeforeFrame();
    // A press on a page is released the frame after, as the driver's are. Looking for buttons
    // walks the objects, so the player looks only while no run is on, and only every tenth of
    // a second, as a person would.
    const GamePlayManager* run = GamePlayManager::Instance;
    const bool between = !run || !run->state().startGame || run->state().levelFailed || run->state().levelCompleted;
    if (pressed) {
      engine::Input::FeedPointerUp(pressed->x, pressed->y);
      pressed.reset();
    } else if (between && frame % 6 == 0) {
      for (std::string_view name : kPressOn) {
        engine::Vector2 at;
        std::string why;
        if (!driver::FindPressPoint(std::string(name), &at, &why)) continue;
        engine::Input::FeedPointerDown(at.x, at.y);
        pressed = at;
        break;
      }
    }
    session.Step();
    run = GamePlayManager::Instance;
    if (engine.activeScene().handle != seenScene) {
      seenScene = engine.activeScene().handle;
      failed = completed = false;
      if (run) ++result.runs;
    }
    if (!run) continue;
    if (run->state().levelFailed && !failed) ++result.crashes;
    if (run->state().levelCompleted && !completed) ++result.levelsCompleted;
    failed = run->state().levelFailed;
    completed = run->state().levelCompleted;
  }
  result.time = Times::Now() - start;
  result.taps = bot.taps();
  return result;
}

// ---- Report ----

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return false;
    const int value = std::atoi(argv[++i]);
    if (value <= 0) return false;
    if (arg == "--repeats") {
      options.repeats = value;
    } else if (arg == "--run-seconds") {
      options.runSeconds = value;
    } else if (arg == "--play-seconds") {
      options.playSeconds = value;
    } else if (arg == "--seed") {
      options.seed = static_cast<std::uint64_t>(value);
    } else {
      return false;
    }
  }
  return options.runSeconds >= 3;
}

// Seconds at which the long run is sampled: its first second, the first minute, 300 s, and the
// start of its last 150 s. A run too short for that is split in halves.
std::vector<int> MarksFor(int runSeconds) {
  std::vector<int> marks = {1, std::max(2, runSeconds / 2), runSeconds};
  if (runSeconds >= 210) marks = {1, 60, 300, runSeconds - 150, runSeconds};
  std::erase_if(marks, [&](int m) { return m > runSeconds; });
  std::sort(marks.begin(), marks.end());
  marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
  return marks;
}

Times TimeAt(const std::vector<Sample>& samples, int second) {
  for (const Sample& s : samples) {
    if (s.second == second) return s.time;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: tambrel_bench_run [--repeats N] [--run-seconds S] [--play-seconds S] [--seed N]\n");
    return 2;
  }
  engine::Debug::SetEcho(false);
  const std::vector<int> marks = MarksFor(options.runSeconds);

  std::vector<Sample> best;
  for (int r = 0; r < options.repeats; ++r) {
    const std::vector<Sample> samples = LongRun(options, marks);
    if (r == 0) {
      best = samples;
      continue;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) best[i].time = Times::Least(best[i].time, samples[i].time);
  }
  std::printf("long run: level 3, stored target 100000, seed %llu, no player, least of %d\n",
              static_cast<unsigned long long>(options.seed), options.repeats);
  std::printf("%8s %9s %9s %10s %9s %11s %7s %7s %7s\n", "sim_s", "wall_s", "cpu_s", "peak_MiB", "objects",
              "components", "tweens", "pooled", "pieces");
  for (const Sample& s : best) {
    std::printf("%8d %9.3f %9.3f %10.1f %9zu %11zu %7zu %7d %7d\n", s.second, s.time.wall, s.time.cpu,
                static_cast<double>(s.peakKiB) / 1024.0, s.objects, s.components, s.tweens, s.pooled, s.pieces);
  }
  const int end = marks.back();
  const bool halves = end < 210;
  const int early = halves ? marks[1] : 60;
  const int late = halves ? marks[1] : end - 150;
  const Times first = TimeAt(best, 1);
  const Times atEarly = TimeAt(best, early);
  const Times atLate = TimeAt(best, late);
  const Times atEnd = TimeAt(best, end);
  std::printf("run speed: %.0fx real time over %d s (%.0fx by CPU time)\n", end / atEnd.wall, end, end / atEnd.cpu);
  const auto growth = [&](const char* clock, double (Times::*part)) {
    const double earlyRate = (atEarly.*part - first.*part) / (early - 1);
    const double lateRate = (atEnd.*part - atLate.*part) / (end - late);
    std::printf("growth (%s): %.2f ms per simulated s in s 1-%d, %.2f ms in s %d-%d, ratio %.2f\n", clock,
                earlyRate * 1e3, early, lateRate * 1e3, late, end, lateRate / earlyRate);
  };
  growth("wall", &Times::wall);
  growth("cpu", &Times::cpu);

  // Play is deterministic: every repeat plays the same frames and counts the same.
  PlayResult play = LevelPlay(options);
  for (int r = 1; r < options.repeats; ++r) play.time = Times::Least(play.time, LevelPlay(options).time);
  std::printf("level play: %d s from level 6 with the test player: %.0fx real time (%.0fx by CPU time; %d runs, "
              "%d crashes, %d levels completed, %d taps)\n",
              options.playSeconds, options.playSeconds / play.time.wall, options.playSeconds / play.time.cpu, play.runs,
              play.crashes, play.levelsCompleted, play.taps);
  return 0;
}
