// tambrel_bench_startup: how long the headless program takes from its start to its first frame.
//
// Starts tambrel-sim again and again with a script that launches the app, runs the start
// scene's first frame and prints the clock: the time from starting the process to that line is
// the start-up, the time to the process's end is the whole short session. Both are measured
// on a fresh data folder (a first start) and on the folder that start left (every later start).
// Prints the least and the median of --runs starts.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kScript = "launch\nframes 1\ndump clock\n";

struct Start {
  double firstFrame = 0.0;  // seconds
  double exit = 0.0;
};

// Runs the program once; false when it cannot be started or fails.
bool RunOnce(const std::string& program, const std::string& dataDir, const std::string& script, Start& out) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {program, "--quiet", "--data", dataDir, script};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto begin = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return false;
  }
  char c = 0;
  bool line = false;
  while (read(pipeEnds[0], &c, 1) == 1) {
    if (c == '\n') {
      line = true;
      break;
    }
  }
  out.firstFrame = std::chrono::duration<double>(Clock::now() - begin).count();
  // The rest of the output, if any, so that the program never waits on a full pipe.
  char sink[4096];
  while (read(pipeEnds[0], sink, sizeof sink) > 0) {
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  out.exit = std::chrono::duration<double>(Clock::now() - begin).count();
  return line && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Report(const char* what, const std::vector<Start>& starts) {
  std::vector<double> first, exit;
  for (const Start& s : starts) {
    first.push_back(s.firstFrame * 1e3);
    exit.push_back(s.exit * 1e3);
  }
  std::printf("%-22s first frame: least %.1f ms, median %.1f ms; process end: least %.1f ms, median %.1f ms\n", what,
              *std::min_element(first.begin(), first.end()), Median(first),
              *std::min_element(exit.begin(), exit.end()), Median(exit));
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = TAMBREL_SIM_PATH;
  int runs = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    if (arg == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    } else if (arg == "--program") {
      program = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: tambrel_bench_startup [--runs N] [--program PATH-TO-tambrel-sim]\n");
      return 2;
    }
  }
  std::random_device rd;
  const auto folder = std::filesystem::temp_directory_path() / ("tambrel-bench-startup-" + std::to_string(rd()));
  std::filesystem::create_directories(folder);
  const std::string script = (folder / "start.script").string();
  std::ofstream(script) << kScript;

  std::vector<Start> fresh, again;
  bool ok = true;
  for (int r = 0; r < runs && ok; ++r) {
    const auto data = folder / ("data-" + std::to_string(r));
    Start s;
    ok = RunOnce(program, data.string(), script, s);
    fresh.push_back(s);
    ok = ok && RunOnce(program, data.string(), script, s);
    again.push_back(s);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (!ok) {
    std::fprintf(stderr, "tambrel_bench_startup: '%s' did not run the start-up script\n", program.c_str());
    return 1;
  }
  std::printf("headless start-up of %s, %d starts each\n", program.c_str(), runs);
  Report("first start:", fresh);
  Report("later start:", again);
  return 0;
}
