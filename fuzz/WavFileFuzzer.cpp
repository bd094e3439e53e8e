// Sound files: the packaged clips, or whatever stands in their place on the disk.
#include "FuzzInput.h"
#include "platform/audio/WavFile.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(fuzz::Text(data, size));
  {
    std::istringstream in(bytes, std::ios::binary);
    if (const auto wav = engine::WavFile::Read(in, "input")) {
      if (!(wav->length() >= 0.0f)) fuzz::Broken();
    }
  }
  std::istringstream in(bytes, std::ios::binary);
  if (const auto length = engine::WavFile::ReadLength(in, "input"); length && !(*length >= 0.0f)) fuzz::Broken();
  return 0;
}
