/*
 * Offers the two command-line options that choose who answers web requests and turns a parsed line
 * into NetworkOptions. Read looks the values up under the names Table gives them, so the two have
 * to change together.
 */
#include "driver/NetworkOptions.h"

namespace driver {

std::vector<engine::CommandOption> NetworkOptions::Table() {
  return {{.name = "--network",
           .value = "driver|real",
           .help = "Who answers a script's web requests: the driver itself (the default, the same answers every "
                   "time) or the network, that is the maker's server with its social and play-games services and "
                   "its statistics collector."},
          {.name = "--server",
           .value = "URL",
           .help = "The address of the maker's server (http://127.0.0.1:8765 by default), in place of "
                   "$TAMBREL_SERVER."}};
}

std::optional<NetworkOptions> NetworkOptions::Read(engine::CommandLine& line) {
  NetworkOptions options;
  options.server = line.Value("--server").value_or("");
  const std::string network = line.Value("--network").value_or("driver");
  // The comparison is exact, so "Real" is refused like any unknown word, while a missing option
  // has already become "driver" and passes.
  if (network != "driver" && network != "real") {
    line.Refuse("--network takes driver or real, not '" + network + "'");
    return std::nullopt;
  }
  options.network = network == "real" ? Network::Real : Network::Driver;
  return options;
}

}  // namespace driver
