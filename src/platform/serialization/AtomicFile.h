#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Whole-file writes that never leave a half-written file behind, and bounded whole-file reads.
class AtomicFile {
 public:
  /// Replaces the file with these bytes: writes a temporary file in the same folder (made if
  /// missing), flushes it to the disk, then renames it over the target. On failure the target is
  /// untouched, the temporary file is removed and false is returned with a reason.
  static bool Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                    std::string* error = nullptr);
  static bool Write(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);

  /// Called after every successful Write with the file written, on the writing thread (the
  /// browser page hands its files back to the browser's storage then); empty clears it. Set it
  /// before any writer runs.
  static void SetWrittenHook(std::function<void(const std::filesystem::path&)> hook);

  /// The file's bytes; nullopt with a reason when it cannot be read or is larger than maxBytes.
  static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& file, std::size_t maxBytes,
                                                       std::string* error = nullptr);

  /// A fresh name beside file for a write in progress, ".<name>.tmp-<pid>-<n>": unique per
  /// process and call, and recognised by RemoveOrphans.
  static std::filesystem::path TemporaryBeside(const std::filesystem::path& file);
  /// Removes the temporary files left in folder (not below it) by writers that were killed
  /// mid-write: only names of the TemporaryBeside form whose process has ended. Returns how
  /// many went.
  static int RemoveOrphans(const std::filesystem::path& folder);
};

}  // namespace engine
