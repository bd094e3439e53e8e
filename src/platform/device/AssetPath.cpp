#include "platform/device/AssetPath.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path AssetPath(std::string_view relative) {
  namespace fs = std::filesystem;
  const fs::path rel{relative};
  if (const char* dir = std::getenv("TAMBREL_ASSETS"); dir && *dir) return fs::path(dir) / rel;

  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const char* up : {"../assets", "../../assets"}) {
      fs::path candidate = (program.parent_path() / up / rel).lexically_normal();
      if (fs::exists(candidate, ec)) return candidate;
    }
  }
  // Development runs straight from a build folder find the checkout's assets.
  return (fs::path(__FILE__).parent_path() / "../../../assets" / rel).lexically_normal();
}

}  // namespace engine
