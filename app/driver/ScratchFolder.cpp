/*
 * Makes a randomly named folder under the system's temporary folder and removes it with its
 * contents at the end.
 */
#include "driver/ScratchFolder.h"

#include <random>
#include <string>

namespace driver {

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // With an error code a failed removal does not throw out of the destructor, which would end the
  // program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace driver
