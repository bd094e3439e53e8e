#include "platform/native/ProcessLauncher.h"

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "platform/core/Log.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#endif

namespace engine::native {
namespace {

// Whether this is the first failure for the program, so that a missing tool logs once.
bool FirstFailureOf(const std::string& program) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard lock(mutex);
  return reported.insert(program).second;
}

}  // namespace

bool LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
#if defined(__EMSCRIPTEN__)
  // A browser page starts no programs; the page opens addresses itself.
  if (FirstFailureOf(argv.front())) Debug::Log("Cannot run " + argv.front() + " in a browser page");
  return false;
#else
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    if (FirstFailureOf(argv.front())) {
      Debug::Log("Cannot run " + argv.front() + ": " + std::strerror(rc));
    }
    return false;
  }
  // Reaped off the main thread so that no zombie stays behind and the game never waits.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

}  // namespace engine::native
