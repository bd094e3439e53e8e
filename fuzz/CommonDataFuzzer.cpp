// The common configuration document, as the maker's server (or whoever answers in its place)
// sends it. A record read from it must write out and read back.
#include "FuzzInput.h"
#include "services/config/CommonData.h"
#include "services/config/JsonFields.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = ReadCommonData(fuzz::Text(data, size));
  if (record && !ReadCommonData(engine::WriteJsonDocument(*record))) fuzz::Broken();
  return 0;
}
