#include "backends/openal/OpenAlAudioDevice.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/WavFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

// OpenAL Soft's wave-file output stands in for a sound card: the mix is written to a file that
// the test reads back. The output must be chosen before the library first starts.
TEST(OpenAlAudioDevice, PlayedClipReachesTheOutput) {
  testing_support::TempDir dir;
  const std::string out = dir / "out.wav";
  const std::string conf = dir / "alsoft.conf";
  std::ofstream(conf) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 22050\n"
                      << "[wave]\nfile = " << out << "\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);

  engine::AudioClipLibrary::SetRoot(testing_support::AssetsDir() / "audio");
  const auto clip = engine::AudioClipLibrary::Get("coin");
  ASSERT_TRUE(clip.valid());
  {
    auto device = engine::OpenAlAudioDevice::Create();
    auto* openal = dynamic_cast<engine::OpenAlAudioDevice*>(device.get());
    ASSERT_NE(openal, nullptr) << "the wave output should open";
    const auto voice = openal->Play(clip, {.volume = 1.0f, .pitch = 1.2f});
    ASSERT_NE(voice, 0u);
    // The wave output mixes in real time; wait (with a generous bound) until the clip is done.
    for (int i = 0; i < 500 && openal->IsSounding(voice); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(openal->IsSounding(voice));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the mixer flush
  }

  const auto wav = engine::WavFile::Read(out);
  ASSERT_TRUE(wav);
  int peak = 0;
  for (auto s : wav->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 1000);
}

}  // namespace
