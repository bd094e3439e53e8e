/*
 * Locates packaged data by trying an environment variable, then the installed folder, then the
 * source assets for a program in the build tree. AssetPath reads the variable on each call but
 * works out the fallback folder only once.
 */
#include "platform/device/AssetPath.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path relative = fs::weakly_canonical(path, ec).lexically_relative(fs::weakly_canonical(folder, ec));
  // Seen from /a/b, /a/c is "../c" and so outside, while the folder itself is "." and counts as
  // inside.
  return !relative.empty() && *relative.begin() != "..";
}

fs::path ProgramFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  // Where the link cannot be read, the working folder stands in for the program's.
  return ec ? fs::current_path(ec) : program.parent_path();
}

}  // namespace

const std::string_view kInstalledAssetsFromProgram = TAMBREL_INSTALLED_ASSETS;

fs::path AssetFolderFor(const fs::path& programFolder) {
  const fs::path installed = (programFolder / kInstalledAssetsFromProgram).lexically_normal();
  std::error_code ec;
  if (fs::is_directory(installed, ec)) return installed;
  if (IsInside(programFolder, TAMBREL_BUILD_TREE)) return TAMBREL_SOURCE_ASSETS;
  return installed;
}

fs::path AssetPath(std::string_view relative) {
  const fs::path rel{relative};
  if (const char* dir = std::getenv("TAMBREL_ASSETS"); dir && *dir) return fs::path(dir) / rel;
  // The program does not move while it runs.
  static const fs::path folder = AssetFolderFor(ProgramFolder());
  return folder / rel;
}

}  // namespace engine
