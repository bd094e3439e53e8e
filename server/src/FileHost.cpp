/*
 * Serves the files under one root folder over HTTP. Mount passes the part of the path after the
 * route to Resolve, which first checks the text of the path, then resolves symbolic links and
 * checks where the result really lies. Only a regular file inside the root is read whole and sent,
 * with a type chosen from its extension.
 */
#include "FileHost.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <system_error>
#include <utility>

#include <httplib.h>

#include "platform/serialization/AtomicFile.h"

namespace tambrel_server {
namespace {

constexpr std::size_t kLargestFile = 256u << 20;

/// Whether path lies inside folder; both must be canonical.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path steps, not characters, so "/srv/files2/a" is not inside "/srv/files". The
  // folder itself does not count as inside, because the path must have at least one step left
  // over.
  const auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folderEnd == folder.end() && pathAt != path.end();
}

}  // namespace

FileHost::FileHost(std::filesystem::path root, std::string route)
    : root_(std::move(root)), route_(std::move(route)) {}

bool FileHost::IsPlainRelative(std::string_view relative) {
  // front() needs a non-empty view; Resolve deals with the empty path before calling this.
  if (relative.front() == '/') return false;
  if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Using <= lets a trailing slash be seen as an empty last step: for "a/" the second round starts
  // at 2, equal to the size, finds "" and refuses. For "a/b" start becomes 4 after "b" and the
  // loop ends.
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    const std::string_view step = relative.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

FileHost::Lookup FileHost::Resolve(std::string_view relative, std::filesystem::path* file) const {
  if (relative.empty()) return Lookup::Missing;
  if (!IsPlainRelative(relative)) return Lookup::Outside;
  std::error_code ec;
  // The root is made canonical too, since Inside compares step by step and a link in the root's
  // own path would make every file seem outside.
  const std::filesystem::path root = std::filesystem::canonical(root_, ec);
  if (ec) return Lookup::Missing;
  // The steps themselves are plain, but a symbolic link among them may still lead elsewhere.
  const std::filesystem::path target = std::filesystem::canonical(root / std::filesystem::path(relative), ec);
  if (ec) return Lookup::Missing;
  if (!Inside(target, root)) return Lookup::Outside;
  if (!std::filesystem::is_regular_file(target, ec)) return Lookup::Missing;
  *file = target;
  return Lookup::Found;
}

std::string_view FileHost::ContentType(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Lower-cased so that ".PNG" and ".png" get the same type; the cast to unsigned char keeps
  // tolower defined for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".png") return "image/png";
  if (extension == ".html" || extension == ".htm") return "text/html";
  // The browser page: its script, and its WebAssembly, which browsers compile while it arrives
  // only under this type.
  if (extension == ".js") return "text/javascript";
  if (extension == ".wasm") return "application/wasm";
  if (extension == ".json") return "application/json";
  if (extension == ".txt") return "text/plain";
  return "application/octet-stream";
}

void FileHost::Mount(httplib::Server& http) const {
  // The handler captures this, so the FileHost must outlive the routes of http.
  http.Get(route_ + "(.*)", [this](const httplib::Request& request, httplib::Response& response) {
    std::filesystem::path file;
    switch (Resolve(request.matches[1].str(), &file)) {
      case Lookup::Outside:
        response.status = 403;
        response.set_content("outside the file host", "text/plain");
        return;
      case Lookup::Missing:
        response.status = 404;
        response.set_content("no such file", "text/plain");
        return;
      case Lookup::Found:
        break;
    }
    const auto bytes = engine::AtomicFile::Read(file, kLargestFile);
    // The file can still vanish or prove unreadable after Resolve found it, and the client then
    // gets the same answer as for a missing one.
    if (!bytes) {
      response.status = 404;
      response.set_content("no such file", "text/plain");
      return;
    }
    response.set_content(reinterpret_cast<const char*>(bytes->data()), bytes->size(),
                         std::string(ContentType(file)));
  });
}

}  // namespace tambrel_server
