/*
 * Checks finding clips by name under a root folder and reading WAV files. The root is static and
 * outlives a test, so each clip test sets its own before calling Get. The WAV tests write small
 * files with WriteWav, or build a stream in memory, and read them back. A missing clip still comes
 * back as an object that is merely invalid, while a WAV that cannot be accepted gives an empty
 * result.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/WavFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using engine::AudioClipLibrary;
using engine::WavFile;

// Every clip the game plays by name is packaged.
TEST(AudioClipLibrary, EveryGameClipIsPackaged) {
  AudioClipLibrary::SetRoot(testing_support::AssetsDir() / "audio");
  const char* names[] = {
      "coin",           "key",           "booster",         "boost",           "win_cheer",
      "crash",          "high_score",    "track_shift",     "timer",           "level_up",
      "star_fill",      "star1",         "star2",           "star3",           "coin_blast",
      "train_unlock_1", "train_unlock_2", "gift_box_open_1", "gift_box_open_2", "button_click",
      "coin_passenger", "coin_gold_passenger", "game_play_bg", "game_play_bonus_bg", "menu_bg",
  };
  // The length bounds catch a clip that loads but is practically empty or far too long, which
  // valid() alone would let through.
  for (const char* name : names) {
    const auto clip = AudioClipLibrary::Get(name);
    EXPECT_TRUE(clip.valid()) << name;
    EXPECT_GT(clip.length, 0.02f) << name;
    EXPECT_LT(clip.length, 8.0f) << name;
  }
  EXPECT_NEAR(AudioClipLibrary::Get("game_play_bg").length, 4.0f, 0.01f);
}

TEST(AudioClipLibrary, MissingClipKeepsItsNameAndIsInvalid) {
  testing_support::TempDir dir;
  AudioClipLibrary::SetRoot(dir.path());
  const auto clip = AudioClipLibrary::Get("nothing_here");
  EXPECT_EQ(clip.name, "nothing_here");
  EXPECT_FALSE(clip.valid());
}

// Writes a mono 8000 Hz file with the usual 44-byte header; the RIFF size is 36 + dataBytes
// because 36 header bytes follow that field. With truncate the header still claims dataBytes, but
// only half of them are written. Numbers go out as they lie in memory, so this relies on a
// little-endian host, as WAV is little-endian.
void WriteWav(const std::string& path, std::uint16_t format, std::uint16_t bits, std::uint32_t dataBytes,
              bool truncate = false) {
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  u32(o, 36 + dataBytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, format);
  u16(o, 1);
  u32(o, 8000);
  // Bytes per second: 8000 * 16 / 8 = 16000 for 16-bit mono, so 16000 data bytes last one second.
  u32(o, 8000u * bits / 8);
  u16(o, static_cast<std::uint16_t>(bits / 8));
  u16(o, bits);
  o.write("data", 4);
  u32(o, dataBytes);
  const std::string body(truncate ? dataBytes / 2 : dataBytes, '\x10');
  o.write(body.data(), static_cast<std::streamsize>(body.size()));
}

TEST(WavFileRead, AcceptsOnly16BitPcmAndToleratesAShortDataChunk) {
  testing_support::TempDir dir;
  WriteWav(dir / "ok.wav", 1, 16, 16000);
  WriteWav(dir / "eight.wav", 1, 8, 8000);
  // Format tag 3 means floating-point samples, so a width of 16 bits must not be enough to be
  // accepted.
  WriteWav(dir / "float.wav", 3, 16, 16000);
  WriteWav(dir / "short.wav", 1, 16, 16000, true);
  std::ofstream(dir / "junk.wav") << "not a sound";

  const auto ok = WavFile::Read(dir / "ok.wav");
  ASSERT_TRUE(ok);
  // 16000 bytes at two bytes a sample are 8000 samples, one second at 8000 Hz.
  EXPECT_EQ(ok->samples.size(), 8000u);
  EXPECT_FLOAT_EQ(ok->length(), 1.0f);
  EXPECT_FALSE(WavFile::Read(dir / "eight.wav"));
  EXPECT_FALSE(WavFile::Read(dir / "float.wav"));
  EXPECT_FALSE(WavFile::Read(dir / "junk.wav"));
  EXPECT_FALSE(WavFile::Read(dir / "absent.wav"));
  // Only 8000 of the claimed 16000 bytes are there, which makes 4000 samples.
  const auto cut = WavFile::Read(dir / "short.wav");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->samples.size(), 4000u) << "a data chunk cut short is read to the end of the file";
}

// Header sizes are outside input: a sound file with absurd counts must not wrap any size.
TEST(WavFileRead, HugeHeaderCountsNeitherOverflowNorWrap) {
  // Two frames of 17409 channels each, so the length is 2 divided by the rate. Channels times rate
  // is about 2.5e13, far beyond 32 bits, and a length worked out through a 32-bit product would
  // come out wrong.
  const WavFile wide{.channels = 17409, .sampleRate = 1445068800, .samples = std::vector<std::int16_t>(17409 * 2)};
  EXPECT_NEAR(wide.length(), 2.0 / 1445068800.0, 1e-15);

  // A chunk claiming 4 GiB skips past the end of the file instead of wrapping to 0 and reading
  // its own body as the next chunk.
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  // A correct format chunk: PCM, mono, 8000 Hz, 16000 bytes per second, 2 bytes a frame, 16 bits.
  // It has to be correct, because a reader that wrapped would then find it and the data chunk and
  // accept the file, failing the test.
  const std::string format = "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
  // 0xFFFFFFFF is odd, and chunks are padded to an even size; adding that one byte in 32 bits is
  // what would give 0.
  std::istringstream in("RIFF" + u32(0) + "WAVE" + "junk" + u32(0xFFFFFFFFu) + format + "data" + u32(4) + "abcd",
                        std::ios::binary);
  EXPECT_FALSE(WavFile::Read(in, "wrapping chunk"));
}

}  // namespace
