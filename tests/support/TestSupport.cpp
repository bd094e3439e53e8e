/*
 * Helpers shared by the tests: temporary folders, frame stepping with a time limit, file access,
 * an ended process id, local times and the assets folder.
 */
#include "support/TestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ctime>
#include <random>
#include <stdexcept>
#include <thread>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() / ("tambrel-test-" + std::to_string(rd()));
    // The call returns false for a folder that already exists, so another run's folder is not
    // taken over and a new name is tried.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("could not make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload does not throw on a failed removal, which in a destructor would end
  // the program.
  std::filesystem::remove_all(path_, ec);
}

bool SteppedEngine::FramesUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The condition is tested before the first frame, so no frame runs if it already holds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Frames(1);
    // The pause gives other threads time to make progress between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

int EndedProcessId() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output the child copied from the test program.
  if (child == 0) ::_exit(0);
  if (child < 0) throw std::runtime_error("cannot start a process");
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::filesystem::path AssetsDir() {
  if (const char* dir = std::getenv("TAMBREL_ASSETS")) return dir;
  // Goes up from the source file through support and tests to the folder that holds assets.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

}  // namespace testing_support
