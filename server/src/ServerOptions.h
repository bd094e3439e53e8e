#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cli/CommandLine.h"

namespace tambrel_server {

/// The command line of tambrel-server.
struct ServerOptions {
  static constexpr int kDefaultPort = 8765;
  int port = kDefaultPort;
  std::string bind = "127.0.0.1";
  bool publicBind = false;
  std::filesystem::path data;
  std::filesystem::path config;
  std::filesystem::path files;
  /// The browser page's folder; empty serves none.
  std::filesystem::path page;
  std::optional<std::string> fixedTime;

  static engine::CommandLineSyntax Syntax();
  /// The options of a line read against Syntax(). A port out of range, a malformed fixed time or
  /// a bind address that is not loopback without --public refuses the line and gives nullopt.
  /// Folders not given get their defaults.
  static std::optional<ServerOptions> Read(engine::CommandLine& line);
  /// Whether address is a numeric loopback address (127.0.0.0/8 or ::1).
  static bool IsLoopback(std::string_view address);
  /// $XDG_DATA_HOME/tambrel-server when that is an absolute path, else ~/.local/share/tambrel-server.
  static std::filesystem::path DefaultDataFolder();
};

}  // namespace tambrel_server
