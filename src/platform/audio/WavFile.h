#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// A PCM WAV file: 16-bit integer samples (plain or extensible format), interleaved.
struct WavFile {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::int16_t> samples;

  /// Seconds of sound; 0 without channels or rate.
  float length() const {
    // In double: a header may pair tens of thousands of channels with a rate near 2^31.
    return channels > 0 && sampleRate > 0
               ? static_cast<float>(static_cast<double>(samples.size()) /
                                    (static_cast<double>(channels) * static_cast<double>(sampleRate)))
               : 0.0f;
  }

  /// Reads the file; nothing (and a logged reason) when it is missing or not 16-bit PCM.
  static std::optional<WavFile> Read(const std::filesystem::path& path);
  /// Reads only the header: the length in seconds.
  static std::optional<float> ReadLength(const std::filesystem::path& path);
  /// The same from a stream open in binary mode; name only labels the logged reason.
  static std::optional<WavFile> Read(std::istream& in, std::string_view name);
  static std::optional<float> ReadLength(std::istream& in, std::string_view name);
};

}  // namespace engine
