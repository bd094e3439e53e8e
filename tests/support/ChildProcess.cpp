/*
 * Starts a program with posix_spawn and collects what it prints. The constructor leaves the read
 * ends of the pipes in out_ and err_, and ReadSome moves whatever arrives into output_ and
 * errors_. WaitForLine and Wait both loop over ReadSome, which drains both pipes so the program
 * does not stall on a full one. A descriptor of -1 means closed, and exit_ is set once the process
 * has been reaped.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// Storing -1 makes a second call harmless and keeps a reused descriptor number from being closed
// by mistake.
void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> args, std::filesystem::path outputFile) {
  std::vector<char*> argv;
  // The pointers lead into args, which must stay alive and unchanged until the spawn call; exec
  // needs the closing null.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if ((outputFile.empty() && pipe(out) != 0) || pipe(err) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputFile.empty()) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write ends, or reading would never reach end of file after the
  // program exits.
  CloseIfOpen(out[1]);
  CloseIfOpen(err[1]);
  out_ = out[0];
  err_ = err[0];
}

ChildProcess::~ChildProcess() {
  // Once exit_ is set the system may give the pid to another process, so it must not be signalled
  // any more.
  if (pid_ > 0 && !exit_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseIfOpen(out_);
  CloseIfOpen(err_);
}

void ChildProcess::Signal(int signal) const {
  if (pid_ > 0 && !exit_) kill(pid_, signal);
}

std::optional<std::string> ChildProcess::WaitForLine(const std::regex& pattern) {
  const Clock::time_point deadline = Clock::now() + kBound;
  for (;;) {
    // Only whole lines are tested. If "port 80" arrives without its newline, scanned_ stays before
    // it and the line is tried again after the next read. Lines already passed are not offered to
    // a later call.
    for (auto end = output_.find('\n', scanned_); end != std::string::npos; end = output_.find('\n', scanned_)) {
      const std::string line = output_.substr(scanned_, end - scanned_);
      scanned_ = end + 1;
      std::smatch match;
      if (std::regex_search(line, match, pattern)) return match.size() > 1 ? match[1].str() : line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (out_ < 0 || left.count() <= 0 || !ReadSome(left)) return std::nullopt;
  }
}

int ChildProcess::Wait(std::chrono::milliseconds bound) {
  if (pid_ <= 0) return -1;
  const Clock::time_point deadline = Clock::now() + bound;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      kill(pid_, SIGKILL);
      break;
    }
    if (!ReadSome(left)) break;
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  // Keeps the raw wait status, which also tells Signal and the destructor to leave the pid alone.
  exit_ = status;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::ReadSome(std::chrono::milliseconds timeout) {
  // poll ignores an entry with a negative descriptor, so a closed pipe can stay in the array.
  pollfd fds[2] = {{.fd = out_, .events = POLLIN, .revents = 0}, {.fd = err_, .events = POLLIN, .revents = 0}};
  if (out_ < 0 && err_ < 0) return false;
  const int ready = poll(fds, 2, static_cast<int>(timeout.count()));
  if (ready <= 0) return false;
  int* const owners[2] = {&out_, &err_};
  std::string* const into[2] = {&output_, &errors_};
  for (int i = 0; i < 2; ++i) {
    // A hang-up also sets revents without POLLIN; the read then returns 0 and the pipe is closed.
    if (fds[i].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n <= 0) {
      CloseIfOpen(*owners[i]);
    } else {
      into[i]->append(buffer, static_cast<std::size_t>(n));
    }
  }
  return out_ >= 0 || err_ >= 0;
}

}  // namespace testing_support
