#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "driver/NetworkOptions.h"
#include "platform/cli/CommandLine.h"

/// The command line of tambrel-sim, the headless driver.
struct SimOptions {
  /// Empty: $TAMBREL_DATA, else a fresh temporary folder removed at the end.
  std::string dataDir;
  std::uint64_t seed = 1;
  bool quiet = false;
  /// "-" reads the script from standard input.
  std::string scriptPath = "-";
  driver::NetworkOptions network;
  /// Where the session's replay goes; empty records none.
  std::string recordPath;
  /// A replay to play instead of a script; empty plays the script.
  std::string replayPath;

  static engine::CommandLineSyntax Syntax();
  /// The options of a line read against Syntax(); nullopt when a value refuses the line.
  static std::optional<SimOptions> Read(engine::CommandLine& line);
};
