#pragma once

#include <filesystem>
#include <string_view>

namespace driver {

/// A fresh, empty folder under the system's temporary folder, removed with everything in it
/// when this goes: the data folder of a session that must never touch a player's own data.
class ScratchFolder {
 public:
  /// The folder's name starts with prefix ("tambrel-replay-", ...).
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace driver
