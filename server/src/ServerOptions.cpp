#include "ServerOptions.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "TimeService.h"
#include "platform/device/AssetPath.h"

namespace tambrel_server {
namespace {

std::optional<int> ReadPort(const std::string& text) {
  int port = -1;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (problem != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

std::optional<ServerOptions> ServerOptions::Parse(std::span<const std::string> args, std::string* error) {
  ServerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      options.help = true;
      continue;
    }
    if (flag == "--public") {
      options.publicBind = true;
      continue;
    }
    if (flag != "--port" && flag != "--bind" && flag != "--data" && flag != "--config" && flag != "--files" &&
        flag != "--fixed-time") {
      *error = "unknown flag " + flag;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      *error = flag + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (flag == "--port") {
      const auto port = ReadPort(value);
      if (!port) {
        *error = "--port takes a number from 0 to 65535, not " + value;
        return std::nullopt;
      }
      options.port = *port;
    } else if (flag == "--bind") {
      options.bind = value;
    } else if (flag == "--data") {
      options.data = value;
    } else if (flag == "--config") {
      options.config = value;
    } else if (flag == "--files") {
      options.files = value;
    } else if (!TimeService::IsAnswer(value)) {
      *error = "--fixed-time takes a date and time as dd-mm-yyyy#HH:MM:SS, not " + value;
      return std::nullopt;
    } else {
      options.fixedTime = value;
    }
  }
  // The services keep players' statistics and answer without any login: only this machine may
  // reach them unless the operator says otherwise.
  if (!options.publicBind && !IsLoopback(options.bind)) {
    *error = "refusing to listen on " + options.bind + ", which is not a loopback address (add --public to allow it)";
    return std::nullopt;
  }
  if (options.data.empty()) options.data = DefaultDataFolder();
  if (options.config.empty()) options.config = engine::AssetPath("config");
  if (options.files.empty()) options.files = engine::AssetPath("server-files");
  return options;
}

bool ServerOptions::IsLoopback(std::string_view address) {
  const std::string text(address);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

std::filesystem::path ServerOptions::DefaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "tambrel-server";
  }
  const char* home = std::getenv("HOME");
  const std::filesystem::path base = home && *home ? home : std::filesystem::temp_directory_path();
  return base / ".local" / "share" / "tambrel-server";
}

}  // namespace tambrel_server
