#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The addresses start-up talks to, packaged in config/Services.json. Every value may name the
/// maker's server as "{server}", which is the file's "server" value or, when set, the
/// environment variable TAMBREL_SERVER (to point a build at another server).
struct ServiceAddresses {
  static constexpr const char* kFile = "config/Services.json";
  static constexpr const char* kServerVariable = "TAMBREL_SERVER";
  /// Stands for the maker's server in an address or a document's link.
  static constexpr std::string_view kServerMark = "{server}";

  std::string server;
  /// Any always-reachable page; its answer only shows that the network works.
  std::string internetCheck;
  std::string commonData;
  std::string baseData;
  /// Host of the time service; "/time.php" is asked there.
  std::string timeService;
  /// Host of the download-count service.
  std::string trackServer;
  std::string privacyPolicy;
  std::string userAgreement;

  /// text with every "{server}" replaced by server.
  static std::string WithServer(std::string text, std::string_view server);

  /// Reads the packaged file; a missing or unreadable file (logged) leaves every address empty,
  /// so start-up goes on as if offline.
  static ServiceAddresses Load();
  static ServiceAddresses Load(const std::filesystem::path& file);
};
