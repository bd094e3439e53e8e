#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

/// A program started by a test, with its output on pipes (or its standard output in a file).
/// Killed when the test lets go of it still running, so that a failing test leaves no process
/// behind.
class ChildProcess {
 public:
  /// Every wait for the program is bounded by this much real time; a bound, not an expectation.
  static constexpr std::chrono::seconds kBound{60};

  /// args[0] is the program's path. With outputFile, standard output goes there instead of a
  /// pipe (a long-running server's log then never fills a pipe nobody reads).
  explicit ChildProcess(std::vector<std::string> args, std::filesystem::path outputFile = {});
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void Signal(int signal) const;

  /// Reads standard output until a line matches pattern: its first group (the line without
  /// one), or nullopt when the output ends or kBound passes.
  std::optional<std::string> WaitForLine(const std::regex& pattern);

  /// Waits for the end, reading both pipes meanwhile: the exit status, or -1 when the program
  /// ended otherwise or was killed for passing bound.
  int Wait(std::chrono::milliseconds bound = kBound);

  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }

 private:
  /// Reads what is ready on the open pipes, waiting at most timeout; false when both are closed.
  bool ReadSome(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::optional<int> exit_;
  std::string output_;
  std::string errors_;
  std::size_t scanned_ = 0;
};

}  // namespace testing_support
