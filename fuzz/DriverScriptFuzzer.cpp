// The headless driver's scripts, written by hand by whoever tests the game.
#include "FuzzInput.h"
#include "driver/Script.h"

#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(fuzz::Text(data, size))};
  std::vector<driver::ScriptCommand> commands;
  std::string error;
  driver::ParseScript(in, commands, &error);
  return 0;
}
