#pragma once

#include <optional>
#include <string>

#include "backends/desktop/DesktopOptions.h"
#include "driver/NetworkOptions.h"
#include "platform/cli/CommandLine.h"

/// The command line of tambrel, the desktop game: the game's own options and the window's.
struct GameOptions {
  /// Empty: the default persistent-data folder.
  std::string dataDir;
  /// Empty: the app's launch, as on a phone.
  std::string scriptPath;
  /// Who answers a script's requests; played by hand the game is always on the network.
  driver::NetworkOptions network;
  /// Where the session's replay goes; empty: a new file in the data folder's "replays".
  std::string recordPath;
  /// A replay to show instead of playing; empty plays.
  std::string replayPath;
  desktop::DesktopOptions window;

  static engine::CommandLineSyntax Syntax();
  /// The options of a line read against Syntax(); nullopt when a value refuses the line.
  static std::optional<GameOptions> Read(engine::CommandLine& line);
};
