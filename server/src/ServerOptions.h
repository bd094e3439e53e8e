#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tambrel_server {

/// The command line of tambrel-server.
struct ServerOptions {
  static constexpr int kDefaultPort = 8765;
  static constexpr const char* kUsage =
      "usage: tambrel-server [--port N] [--bind ADDRESS [--public]] [--data DIR] [--config DIR]\n"
      "                      [--files DIR] [--fixed-time dd-mm-yyyy#HH:MM:SS]\n"
      "  --port N        port to listen on (default 8765; 0 lets the system pick one)\n"
      "  --bind ADDRESS  address to listen on (default 127.0.0.1); an address that is not\n"
      "                  loopback is refused unless --public is given as well\n"
      "  --data DIR      the server's own state (default $XDG_DATA_HOME/tambrel-server)\n"
      "  --config DIR    folder of CommonData.txt and BaseData.txt (default the packaged copies)\n"
      "  --files DIR     root of the file host (default the packaged server files)\n"
      "  --fixed-time T  answer every time query with T\n";

  int port = kDefaultPort;
  std::string bind = "127.0.0.1";
  bool publicBind = false;
  std::filesystem::path data;
  std::filesystem::path config;
  std::filesystem::path files;
  std::optional<std::string> fixedTime;
  bool help = false;

  /// Reads the flags (without the program name). Nullopt with a reason for an unknown flag, a
  /// flag without its value, a port out of range, a malformed fixed time, or a bind address
  /// that is not loopback without --public. Folders not given get their defaults.
  static std::optional<ServerOptions> Parse(std::span<const std::string> args, std::string* error);
  /// Whether address is a numeric loopback address (127.0.0.0/8 or ::1).
  static bool IsLoopback(std::string_view address);
  /// $XDG_DATA_HOME/tambrel-server when that is an absolute path, else ~/.local/share/tambrel-server.
  static std::filesystem::path DefaultDataFolder();
};

}  // namespace tambrel_server
