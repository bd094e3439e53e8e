#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/cli/CommandLine.h"
#include "platform/cli/CommandLineSyntax.h"

namespace driver {

/// Who answers the game's web requests.
enum class Network {
  /// The driver itself (LocalServices): the same answers on every run, nothing leaves the machine.
  Driver,
  /// The network (RealNetwork): the maker's server named in config/Services.json or by
  /// TAMBREL_SERVER, with its social and play-games stand-ins and its statistics collector.
  Real,
};

/// Who answers a script's web requests, from the command line of either program.
struct NetworkOptions {
  Network network = Network::Driver;
  /// The maker's server in place of TAMBREL_SERVER; empty keeps it.
  std::string server;

  /// --network driver|real and --server URL, for a program's option table.
  static std::vector<engine::CommandOption> Table();
  /// The options of a line read against a table holding Table(); a network other than driver
  /// or real refuses the line and gives nullopt.
  static std::optional<NetworkOptions> Read(engine::CommandLine& line);
};

}  // namespace driver
