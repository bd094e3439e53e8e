// Runs the tambrel-server program itself: flags, serving, the request log and a clean stop.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <httplib.h>

#include "support/TestSupport.h"

extern char** environ;

namespace {

// An upper bound for the program to answer, not an expectation.
constexpr int kBoundMillis = 30000;

/// The program running with its output on pipes; killed if still running at the end.
class Program {
 public:
  explicit Program(std::vector<std::string> args) {
    args.insert(args.begin(), TAMBREL_SERVER_PROGRAM);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    if (pid_ > 0 && !exit_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }

  bool started() const { return pid_ > 0; }
  void Signal(int signal) const { kill(pid_, signal); }

  /// Reads standard output until a line matches pattern; its first group, or nullopt at the end.
  std::optional<std::string> WaitForLine(const std::regex& pattern) {
    for (;;) {
      for (auto end = output_.find('\n', scanned_); end != std::string::npos; end = output_.find('\n', scanned_)) {
        const std::string line = output_.substr(scanned_, end - scanned_);
        scanned_ = end + 1;
        std::smatch match;
        if (std::regex_search(line, match, pattern)) return match.size() > 1 ? match[1].str() : line;
      }
      if (!ReadSome(out_, &output_)) return std::nullopt;
    }
  }

  /// Waits for the end; the exit status, or -1 when it ended otherwise. Drains both pipes.
  int Wait() {
    while (ReadSome(out_, &output_)) {
    }
    while (ReadSome(err_, &errors_)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    exit_ = status;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }

 private:
  static bool ReadSome(int fd, std::string* into) {
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    if (poll(&ready, 1, kBoundMillis) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into->append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::optional<int> exit_;
  std::string output_;
  std::string errors_;
  std::size_t scanned_ = 0;
};

TEST(ServerProgram, ServesLogsEachRequestAndStopsCleanlyOnASignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
    testing_support::TempDir data;
    Program program({"--port", "0", "--data", data.path().string(), "--fixed-time", "31-12-2026#23:59:59"});
    ASSERT_TRUE(program.started());
    const auto port = program.WaitForLine(std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"));
    ASSERT_TRUE(port) << program.output();

    httplib::Client client("127.0.0.1", std::stoi(*port));
    const auto time = client.Get("/time.php");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->body, "31-12-2026#23:59:59");
    const auto report = client.Get("/gamedownload/installcount.php?gamesid=com.korvane.tambrel");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->body, "OK");
    EXPECT_TRUE(program.WaitForLine(std::regex(R"(GET /gamedownload/installcount\.php 200)")));

    program.Signal(signal);
    EXPECT_EQ(program.Wait(), 0) << program.errors();
    EXPECT_NE(program.output().find("stopping"), std::string::npos) << program.output();
    EXPECT_TRUE(std::filesystem::exists(data.path() / "installcounts.sqlite"));
  }
}

TEST(ServerProgram, RefusesAnAddressThatIsNotLoopback) {
  testing_support::TempDir data;
  Program program({"--port", "0", "--bind", "0.0.0.0", "--data", data.path().string()});
  ASSERT_TRUE(program.started());
  EXPECT_EQ(program.Wait(), 2);
  EXPECT_NE(program.errors().find("0.0.0.0"), std::string::npos) << program.errors();
  EXPECT_EQ(program.output().find("listening"), std::string::npos) << program.output();
}

}  // namespace
