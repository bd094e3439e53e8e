// The maker's time service's answer, "dd-mm-yyyy#HH:MM:SS".
#include "FuzzInput.h"
#include "services/hub/PluginManager.h"

// Hands each input to the time parser and drops the result, so only a crash, hang or sanitizer
// report is a finding.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PluginManager::ParseServerTime(fuzz::Text(data, size));
  return 0;
}
