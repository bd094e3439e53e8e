#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

/// A PCM WAV file: 16-bit integer samples (plain or extensible format), interleaved.
struct WavFile {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::int16_t> samples;

  float length() const {
    return channels > 0 && sampleRate > 0
               ? static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate)
               : 0.0f;
  }

  /// Reads the file; nothing (and a logged reason) when it is missing or not 16-bit PCM.
  static std::optional<WavFile> Read(const std::filesystem::path& path);
  /// Reads only the header: the length in seconds.
  static std::optional<float> ReadLength(const std::filesystem::path& path);
};

}  // namespace engine
