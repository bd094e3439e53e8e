#pragma once

#include <filesystem>
#include <string>

/// The addresses start-up talks to, packaged in config/Services.json. Every value may name the
/// maker's server as "{server}", which is the file's "server" value or, when set, the
/// environment variable TAMBREL_SERVER (to point a build at another server).
struct ServiceAddresses {
  static constexpr const char* kFile = "config/Services.json";
  static constexpr const char* kServerVariable = "TAMBREL_SERVER";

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

  /// Reads the packaged file; a missing or unreadable file (logged) leaves every address empty,
  /// so start-up goes on as if offline.
  static ServiceAddresses Load();
  static ServiceAddresses Load(const std::filesystem::path& file);
};
