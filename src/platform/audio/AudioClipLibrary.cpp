/*
 * Looks sounds up by name under a root folder and keeps each answer in one static table shared by
 * all callers. Get builds the path and leaves the reading to FromFile, which itself never touches
 * the table. Changing the root empties the table, since its clips came from the old folder.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

struct Library {
  std::filesystem::path root;
  bool rootSet = false;
  std::unordered_map<std::string, AudioClip> clips;
};

Library& L() {
  static Library library;
  return library;
}

}  // namespace

void AudioClipLibrary::SetRoot(std::filesystem::path root) {
  L().root = std::move(root);
  L().rootSet = true;
  L().clips.clear();
}

std::filesystem::path AudioClipLibrary::root() {
  if (L().rootSet) return L().root;
  return AssetPath("audio");
}

AudioClip AudioClipLibrary::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = L().clips.find(key); it != L().clips.end()) return it->second;
  const std::filesystem::path path = root() / (key + ".wav");
  AudioClip clip = FromFile(path);
  clip.name = key;
  if (!clip.valid()) Debug::LogError("Audio clip not found: " + key + " (" + path.string() + ")");
  // Failed lookups are kept too, so a missing sound is logged once, and a file added later stays
  // unseen until SetRoot.
  L().clips.emplace(key, clip);
  return clip;
}

AudioClip AudioClipLibrary::FromFile(const std::filesystem::path& path) {
  AudioClip clip;
  clip.name = path.stem().string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return clip;
  if (const auto length = WavFile::ReadLength(path)) {
    clip.path = path.string();
    clip.length = *length;
  }
  return clip;
}

}  // namespace engine
