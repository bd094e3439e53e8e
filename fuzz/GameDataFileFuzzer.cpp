// The local game-data file: a binary object stream that a damaged disk or another program may
// have written. A record read from it must write and read back as itself.
#include "FuzzInput.h"
#include "state/GameData.h"

#include <span>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto record = GameDataFromFileBytes(std::span(data, size), &error);
  if (!record) return 0;
  const auto again = GameDataFromFileBytes(ToFileBytes(*record));
  if (!again || !(*again == *record)) fuzz::Broken();
  // The JSON form writes an absent list as an empty one, so it is compared as text.
  const auto fromJson = GameDataFromJson(ToJson(*record));
  if (!fromJson || ToJson(*fromJson) != ToJson(*record)) fuzz::Broken();
  return 0;
}
