#pragma once

#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cli/CommandLineSyntax.h"

namespace engine {

/// A program's arguments read against its CommandLineSyntax: "--name VALUE" and "--name=VALUE"
/// for options with a value, "--" ends the options, "-" is an operand (standard input).
class CommandLine {
 public:
  enum class Request { Run, Help, Version, Error };

  /// Reads argv[1..argc-1]. An option not in the table, a value missing, a switch given a value
  /// or more operands than the table allows make request() Error with a reason.
  static CommandLine Parse(const CommandLineSyntax& syntax, int argc, const char* const* argv);
  /// The same without the program name.
  static CommandLine Parse(const CommandLineSyntax& syntax, std::span<const std::string> args);

  Request request() const { return request_; }
  const std::string& error() const { return error_; }
  bool Has(std::string_view name) const;
  /// The value of the last `name` given; nullopt when it was not given.
  std::optional<std::string> Value(std::string_view name) const;
  const std::vector<std::string>& operands() const { return operands_; }

  /// Turns the command line into an error, for a value the program cannot use; a line already
  /// in error keeps its first reason.
  void Refuse(std::string reason);

  /// Prints the help or the version on standard output, or the error with the usage line on
  /// standard error, and returns the program's exit status (0, or 2 for an error); nullopt when
  /// the program should run.
  std::optional<int> Answer(const CommandLineSyntax& syntax, std::FILE* out = stdout, std::FILE* err = stderr) const;

 private:
  Request request_ = Request::Run;
  std::string error_;
  std::vector<std::pair<std::string, std::string>> given_;
  std::vector<std::string> operands_;
};

/// The whole of text as a number of at least `minimum`; nullopt for anything else ("12px", "",
/// a value below the minimum).
template <typename T>
std::optional<T> ReadNumber(std::string_view text, T minimum) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < minimum) return std::nullopt;
  return value;
}

}  // namespace engine
