#pragma once

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The packaged sounds, read by name from <root>/<name>.wav. The root defaults to the packaged
/// audio folder (AssetPath("audio")), found from any working folder.
class AudioClipLibrary {
 public:
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path root();
  /// The clip of this name; a missing or unreadable file is logged and gives an invalid clip
  /// that keeps the name.
  static AudioClip Get(std::string_view name);
  /// A clip from any WAV file; its name is the file's stem.
  static AudioClip FromFile(const std::filesystem::path& path);
};

}  // namespace engine
