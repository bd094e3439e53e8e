#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace tambrel_server {

/// The maker's file host "/files/<relative path>": the start-up advert picture, the promoted
/// games' pictures and icons and whatever else lies under one root folder. Nothing outside that
/// folder is ever served: no "." or ".." steps, no absolute paths, and no symbolic link that
/// leads out of it.
class FileHost {
 public:
  /// How a requested path resolves.
  enum class Lookup { Found, Missing, Outside };

  /// Serves root's files under route ("/files/", or "/play/" for the browser page).
  explicit FileHost(std::filesystem::path root, std::string route = "/files/");

  /// The regular file named by relative ('/'-separated, already percent-decoded) in file.
  Lookup Resolve(std::string_view relative, std::filesystem::path* file) const;
  /// The content type the file's extension names; "application/octet-stream" for others.
  static std::string_view ContentType(const std::filesystem::path& file);

  void Mount(httplib::Server& http) const;

 private:
  /// Whether relative (not empty) is plain steps only: no "", "." or "..", no backslash or NUL.
  static bool IsPlainRelative(std::string_view relative);

  const std::filesystem::path root_;
  const std::string route_;
};

}  // namespace tambrel_server
