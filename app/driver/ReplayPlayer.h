#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/ReplayStart.h"
#include "platform/device/EntropyHex.h"
#include "platform/web/Web.h"

namespace driver {

/// Plays a replay file again: the data folder, device and random source as the session began,
/// then frame by frame the same frame times, inputs and commands, with the recorded web answers
/// and finished background work handed over in the frames they came in. The app ends where
/// the session ended.
///
/// Open the file, make the app with appOptions() in a fresh data folder, Attach, then either
/// PlayHeadless or, for a window, BeforeFrame and the window's own frame until it says the
/// session is over.
class ReplayPlayer {
 public:
  /// Reads a replay; null, with a reason a player can act on, for a file that cannot be read,
  /// is not a replay or comes from another version of the game.
  static std::unique_ptr<ReplayPlayer> Open(const std::filesystem::path& file, std::string* why);

  const ReplayStart& start() const { return start_; }
  /// Fills dataDir with the session's settings and files and sets the device (connectivity,
  /// language, screen size) as it was; the options to make the app with. Nullopt and why when
  /// the folder cannot be filled.
  std::optional<AppOptions> Prepare(const std::filesystem::path& dataDir, std::string* why);
  /// Takes over the app's outside world: web answers, background work, identifiers, the clock.
  void Attach(AppHost& host);

  /// Hands over what came before the next frame; false once every recorded frame has run (the
  /// app then is where the session ended). dt is the frame's time.
  bool BeforeFrame(float* dt);
  /// Plays every recorded frame headless.
  void PlayHeadless();
  /// Brings the app to the session's last moment (the quit, if it quit) and returns the state
  /// as `dump` prints it.
  nlohmann::ordered_json Finish();
  /// The state the recording ended in, when the session ended properly.
  const std::optional<nlohmann::json>& recordedEnd() const { return end_; }

 private:
  struct Answer {
    long frame = 0;
    std::uint64_t place = 0;
    std::string url;
    engine::WebAnswer answer;
  };
  class ClockSettings;

  ReplayPlayer() = default;
  bool Read(std::istream& in, std::string* why);
  void Take(const nlohmann::json& line, std::uint64_t place);
  std::optional<engine::WebAnswer> AnswerFor(const engine::WebRequest& request);
  std::string NextIdentifier(std::size_t bytes, engine::EntropyUse use);
  void Apply(const nlohmann::json& line);
  long lastFrame() const;

  ReplayStart start_;
  std::filesystem::path folder_;
  AppHost* host_ = nullptr;
  std::unique_ptr<Driver> driver_;
  std::ostringstream driverOutput_;
  /// Inputs, commands and looks by the frame they come before, in their order.
  std::map<long, std::vector<nlohmann::json>> between_;
  /// The frame time from each frame that changed it.
  std::map<long, float> frameTimes_;
  /// Clock settings by the frame they were made in.
  std::map<long, std::vector<std::pair<std::int64_t, double>>> clocks_;
  std::map<std::uint64_t, Answer> answers_;
  std::map<std::uint64_t, long> workDone_;
  std::deque<std::string> identifiers_;
  std::uint64_t secretsDrawn_ = 0;
  std::optional<nlohmann::json> end_;
  bool quit_ = false;
  long lastEventFrame_ = 0;
  long endFrame_ = 0;
  float frameTime_ = 1.0f / 60.0f;
  int configFiles_ = 0;
};

}  // namespace driver
