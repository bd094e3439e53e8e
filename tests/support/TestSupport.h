#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace testing_support {

/// A fresh engine stepped by hand at a fixed 1/60 s.
class SteppedEngine {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::Engine& engine() { return engine_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(kFrame);
  }
  /// Steps whole frames until at least seconds of unscaled time have passed.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.999f)); }
  /// Steps frames until done holds, sleeping a moment between them so that worker threads
  /// (web transfers, loopback servers) get on; false when a generous real-time bound passes
  /// first. Only for waits on real threads: the bound is no timing check.
  bool FramesUntil(const std::function<bool()>& done);

 private:
  engine::Engine engine_;
};

/// A folder under the system's temporary folder, removed with everything in it when done.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// The packaged assets folder (set by CTest; the source tree's assets otherwise).
std::filesystem::path AssetsDir();

/// The whole file as text; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);
/// Writes text as the whole file, making its folders.
void WriteText(const std::filesystem::path& file, const std::string& text);

/// The id of a process that has ended (a child started and reaped here), as a killed writer
/// leaves in the names of its temporary files.
int EndedProcessId();

/// That moment of the machine's local time zone.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace testing_support
