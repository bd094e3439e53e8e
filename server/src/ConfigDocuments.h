#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace tambrel_server {

/// The two configuration documents, "/config/common.json" and "/config/base.json", taken from
/// "CommonData.txt" and "BaseData.txt" in one folder (the packaged copies by default, or what
/// the default-document tool wrote). Read on every request, so an edited document is served at
/// once.
class ConfigDocuments {
 public:
  static constexpr std::string_view kCommonFile = "CommonData.txt";
  static constexpr std::string_view kBaseFile = "BaseData.txt";

  explicit ConfigDocuments(std::filesystem::path folder);

  void Mount(httplib::Server& http) const;

 private:
  /// 200 with the document; 404 when the file is missing or unreadable; 500 when it is not
  /// JSON, so that a hand-edited document with a typo shows up in the log instead of in the game.
  void Answer(std::string_view fileName, httplib::Response& response) const;

  std::filesystem::path folder_;
};

}  // namespace tambrel_server
