/*
 * Describes the server's command line and turns a parsed line into checked options. Syntax
 * supplies the option names that Read later looks up, so the two must change together. Read
 * validates the port, the fixed time and the bind address in that order, stopping at the first
 * refusal, and then fills in the folders. The default folders come from the environment or the
 * packaged assets.
 */
#include "ServerOptions.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "BuildInfo.h"
#include "TimeService.h"
#include "platform/device/AssetPath.h"

namespace tambrel_server {
namespace {

// The whole text must be a decimal number. "8765x" fails because parsing stops before the end,
// "70000" because it is out of range, and "" and "+80" because from_chars finds no number in them.
std::optional<int> ReadPort(const std::string& text) {
  int port = -1;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (problem != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

// An entry with a value name is read through Value in Read, while --public has none and is tested
// with Has.
engine::CommandLineSyntax ServerOptions::Syntax() {
  return {
      .program = "tambrel-server",
      .version = std::string(engine::kGameVersion),
      .summary = "the train game maker's services on this machine",
      .description =
          "Serves what the game asks of its maker, on http://127.0.0.1:8765 by default: the connectivity probe, "
          "the two configuration documents, the time, install counts, the picture host and the statistics "
          "collector, and stand-ins for the social network and the play-games service. The game finds it "
          "through the packaged config/Services.json or $TAMBREL_SERVER.\n"
          "\n"
          "The services answer without a login, so only this machine may reach them unless --public is given. "
          "SIGINT or SIGTERM stops the server. The package holds a systemd user unit, off until a player turns "
          "it on: systemctl --user enable --now tambrel-server",
      .options = {{.name = "--port",
                   .value = "N",
                   .help = "Port to listen on (8765 by default; 0 lets the system choose one)."},
                  {.name = "--bind",
                   .value = "ADDRESS",
                   .help = "Address to listen on (127.0.0.1 by default). An address that is not loopback is "
                           "refused unless --public is given as well."},
                  {.name = "--public", .help = "Allow --bind to name an address that other machines reach."},
                  {.name = "--data",
                   .value = "DIR",
                   .help = "The server's own state (by default $XDG_DATA_HOME/tambrel-server)."},
                  {.name = "--config",
                   .value = "DIR",
                   .help = "Folder of CommonData.txt and BaseData.txt (by default the packaged copies)."},
                  {.name = "--files",
                   .value = "DIR",
                   .help = "Root of the file host (by default the packaged server files)."},
                  {.name = "--page",
                   .value = "DIR",
                   .help = "The built browser game (bash scripts/web.sh --build-only makes build-web), served "
                           "under /play/."},
                  {.name = "--fixed-time",
                   .value = "dd-mm-yyyy#HH:MM:SS",
                   .help = "Answer every time query with this date and time."}},
      .environment = {{"XDG_DATA_HOME", "Holds the server's state folder tambrel-server (~/.local/share by default)."},
                      {"TAMBREL_ASSETS", "The packaged data folder, instead of the one installed with the program."}},
      .files = {{"~/.local/share/tambrel-server", "Install counts, statistics and the stand-ins' stored answers."},
                {std::string(engine::kInstalledDataFolder) + "/config",
                 "The packaged configuration documents served by default."}},
      .seeAlso = {"tambrel(6)", "tambrel-sim(6)"},
  };
}

// An empty result has two meanings: the line asked for something other than a run, or it was
// refused, in which case the reason has been passed to line.Refuse.
std::optional<ServerOptions> ServerOptions::Read(engine::CommandLine& line) {
  if (line.request() != engine::CommandLine::Request::Run) return std::nullopt;
  ServerOptions options;
  if (const auto port = line.Value("--port")) {
    const auto value = ReadPort(*port);
    if (!value) {
      line.Refuse("--port takes a number from 0 to 65535, not " + *port);
      return std::nullopt;
    }
    options.port = *value;
  }
  if (const auto time = line.Value("--fixed-time")) {
    if (!TimeService::IsAnswer(*time)) {
      line.Refuse("--fixed-time takes a date and time as dd-mm-yyyy#HH:MM:SS, not " + *time);
      return std::nullopt;
    }
    options.fixedTime = *time;
  }
  options.bind = line.Value("--bind").value_or(options.bind);
  options.publicBind = line.Has("--public");
  // The services keep players' statistics and answer without any login: only this machine may
  // reach them unless the operator says otherwise.
  if (!options.publicBind && !IsLoopback(options.bind)) {
    line.Refuse("refusing to listen on " + options.bind + ", which is not a loopback address (add --public to allow it)");
    return std::nullopt;
  }
  options.data = line.Value("--data").value_or("");
  options.config = line.Value("--config").value_or("");
  options.files = line.Value("--files").value_or("");
  options.page = line.Value("--page").value_or("");
  // Testing for an empty path treats an option given with an empty value like one not given. The
  // page folder gets no such default, so it stays empty and no page is served.
  if (options.data.empty()) options.data = DefaultDataFolder();
  if (options.config.empty()) options.config = engine::AssetPath("config");
  if (options.files.empty()) options.files = engine::AssetPath("server-files");
  return options;
}

// Accepts numeric addresses only and looks up no names, so "localhost" counts as not loopback.
bool ServerOptions::IsLoopback(std::string_view address) {
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string text(address);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

// Only works out the path; it does not create the folder.
std::filesystem::path ServerOptions::DefaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "tambrel-server";
  }
  const char* home = std::getenv("HOME");
  // An unset and an empty HOME are treated alike, and the state then goes below the system's
  // temporary folder.
  const std::filesystem::path base = home && *home ? home : std::filesystem::temp_directory_path();
  return base / ".local" / "share" / "tambrel-server";
}

}  // namespace tambrel_server
