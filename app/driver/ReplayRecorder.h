#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/ReplayStart.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/InputJournal.h"

namespace engine {
class WebRequest;
struct WebAnswer;
}  // namespace engine

namespace driver {

/// Writes a replay file as a session plays: its start, then with the frame it belongs to every
/// outside input, every script command that changes the game, every web answer and finished
/// background task, every identifier drawn, each change of the frame time and each setting of
/// the clock. The file is flushed every frame, so a session that ends without warning keeps
/// all but its last frame. Secrets (account keys, session tokens) are never written.
///
/// Take the start from the data folder before the app opens it; make the recorder once the app
/// and its window exist, before launch, and add it to the engine's systems
/// (`engine.AddSystem<ReplayRecorder>(...)`). While it exists the device's clock follows the
/// game's time.
class ReplayRecorder : public engine::EngineSystem {
 public:
  struct Options {
    std::filesystem::path file;
    /// Played by hand: whenever the device's clock drifts more than a second from the wall
    /// clock it is set right, and the setting is recorded.
    bool followWallClock = false;
  };

  ReplayRecorder(AppHost& host, ReplayStart start, Options options);
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  ~ReplayRecorder() override;

  /// False when the file could not be made (logged); nothing is recorded then.
  bool recording() const { return out_.is_open(); }
  const std::filesystem::path& file() const { return options_.file; }
  /// Records the commands of this driver's script that change the game.
  void Watch(Driver& driver);

  /// Closes the file with the session's end: the frame, whether the app quit, and the state as
  /// `dump` prints it, which is returned.
  nlohmann::ordered_json Finish();

  /// Writes the frame's time when it changed, sets the clock right if it drifted, flushes.
  void PreUpdate() override;

  /// A new file for a session of the desktop game in the data folder's "replays" folder, named
  /// by the wall clock; the oldest are removed so that with it the folder keeps kept files.
  static std::filesystem::path SessionFile(const std::filesystem::path& dataDir, int kept = 3);

 private:
  void Write(nlohmann::ordered_json line);
  /// A line stamped with the frame about to run (inputs and commands come between frames).
  nlohmann::ordered_json Between() const;
  /// A line stamped with the frame running now (answers, finished work, drawn identifiers).
  nlohmann::ordered_json During() const;
  void OnInput(const engine::InputEvent& event);
  void OnCommand(const ScriptCommand& cmd, const std::filesystem::path& folder);
  void OnWebAnswer(const engine::WebRequest& request, const engine::WebAnswer& answer);
  void WritePendingMove();
  void KeepClockNearTheWall();

  AppHost& host_;
  Options options_;
  std::ofstream out_;
  /// Pointer moves between two other inputs: only the last one matters.
  std::optional<engine::InputEvent> pendingMove_;
  std::optional<float> lastFrameTime_;
  bool finished_ = false;
};

}  // namespace driver
