#include "support/TestSupport.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() / ("tambrel-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("could not make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path AssetsDir() {
  if (const char* dir = std::getenv("TAMBREL_ASSETS")) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

}  // namespace testing_support
