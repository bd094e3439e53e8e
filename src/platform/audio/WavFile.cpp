/*
 * Reads 16-bit PCM WAV data from a file or a stream. Both Read and ReadLength go through
 * ReadHeader, which checks the format and finds where the samples lie; only Read then loads them.
 * The stream must be seekable, because the header walk measures the file and jumps from chunk to
 * chunk. Sizes in the header are checked against the real file size before memory is set aside for
 * them.
 */
#include "platform/audio/WavFile.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian whatever the machine: bytes 44 AC 00 00 (hex) give 44100. The bytes go through
// unsigned char, as a signed char would turn AC negative; the top byte is widened first, so its
// shift cannot reach an int's sign bit.
std::uint32_t U32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}
std::uint16_t U16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

struct Header {
  int channels = 0;
  int sampleRate = 0;
  std::streamoff dataOffset = 0;
  std::uint32_t dataBytes = 0;
};

// Walks the RIFF chunks up to the data chunk. A data size of 0 or past the end of the file
// (a writer that never finished its header) counts as "to the end of the file".
std::optional<Header> ReadHeader(std::istream& in, std::string_view name) {
  auto fail = [&](const std::string& why) -> std::optional<Header> {
    Debug::LogError("WAV " + std::string(name) + ": " + why);
    return std::nullopt;
  };
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return fail("not a RIFF WAVE file");
  }
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(12);
  Header h;
  bool haveFormat = false;
  char chunk[8];
  while (in.read(chunk, 8)) {
    const std::uint32_t size = U32(chunk + 4);
    const std::streamoff body = in.tellg();
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      char fmt[40] = {};
      // Reads no more than the buffer holds; a longer format chunk is skipped from its start and
      // stated size, not from where this read ended.
      const std::uint32_t take = size < sizeof fmt ? size : sizeof fmt;
      if (size < 16 || !in.read(fmt, take)) return fail("short format chunk");
      std::uint16_t format = U16(fmt);
      // The extensible form keeps the actual format code in the first two bytes of its sub-format
      // field, at offset 24; a chunk under 40 bytes does not hold that field whole.
      if (format == kFormatExtensible && size >= 40) format = U16(fmt + 24);
      if (format != kFormatPcm) return fail("not integer PCM");
      if (U16(fmt + 14) != 16) return fail("not 16-bit samples");
      h.channels = U16(fmt + 2);
      h.sampleRate = static_cast<int>(U32(fmt + 4));
      // A rate of 2^31 or more turns negative in the int and is refused here, as is a zero that
      // ReadLength would divide by.
      if (h.channels <= 0 || h.sampleRate <= 0) return fail("bad channel count or rate");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return fail("data before format");
      h.dataOffset = body;
      const std::streamoff rest =
          std::min<std::streamoff>(fileSize - body, std::numeric_limits<std::uint32_t>::max());
      // With the body at byte 44 of a 1044-byte file, a stated size of 0 or 5000 becomes 1000,
      // while 600 stays 600.
      h.dataBytes = (size == 0 || static_cast<std::streamoff>(size) > rest) ? static_cast<std::uint32_t>(rest) : size;
      return h;
    }
    // Chunks are padded to an even size; summed in 64 bits, as a size near 2^32 would wrap.
    in.seekg(body + static_cast<std::streamoff>(size) + static_cast<std::streamoff>(size & 1u));
  }
  return fail("no data chunk");
}

}  // namespace

std::optional<WavFile> WavFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("WAV " + path.string() + ": cannot open");
    return std::nullopt;
  }
  return Read(in, path.string());
}

std::optional<float> WavFile::ReadLength(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return ReadLength(in, path.string());
}

std::optional<WavFile> WavFile::Read(std::istream& in, std::string_view name) {
  const auto header = ReadHeader(in, name);
  if (!header) return std::nullopt;
  WavFile wav;
  wav.channels = header->channels;
  wav.sampleRate = header->sampleRate;
  const std::uint32_t frameBytes = 2u * static_cast<std::uint32_t>(header->channels);
  // Cuts to whole frames: in stereo a frame is 4 bytes, so 1002 bytes become 1000.
  const std::uint32_t bytes = header->dataBytes - header->dataBytes % frameBytes;
  std::string raw(bytes, '\0');
  in.seekg(header->dataOffset);
  in.read(raw.data(), bytes);
  // A read may still come up short, so the bytes that arrived are cut to whole frames again.
  raw.resize(static_cast<std::size_t>(in.gcount()) - static_cast<std::size_t>(in.gcount()) % frameBytes);
  wav.samples.resize(raw.size() / 2);
  for (std::size_t i = 0; i < wav.samples.size(); ++i) {
    wav.samples[i] = static_cast<std::int16_t>(U16(raw.data() + 2 * i));
  }
  return wav;
}

std::optional<float> WavFile::ReadLength(std::istream& in, std::string_view name) {
  const auto header = ReadHeader(in, name);
  if (!header) return std::nullopt;
  // The integer division drops a partial frame, as Read does: 176400 bytes of stereo at 44100 Hz
  // are 44100 frames, 1 second.
  return static_cast<float>(header->dataBytes / (2u * static_cast<std::uint32_t>(header->channels))) /
         static_cast<float>(header->sampleRate);
}

}  // namespace engine
