#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/AppHost.h"
#include "driver/RunBot.h"
#include "driver/Script.h"
#include "driver/Verb.h"
#include "platform/math/Vector3.h"

namespace driver {

/// Plays a script against a running app, frame by frame. The program calls BeforeFrame before
/// each engine step: commands run until one needs frames to pass (wait, await, frames, tap, press,
/// key, launch, scene), so the same script drives the headless run and the desktop window.
class Driver {
 public:
  Driver(AppHost& host, std::ostream& out);

  /// Files that the commands name (config) are read relative to folder, the script's own
  /// folder when it came from a file; empty keeps them relative to the working folder.
  void Load(std::vector<ScriptCommand> commands, std::filesystem::path folder = {});
  /// Runs due commands; dt is the frame about to run, in unscaled seconds.
  void BeforeFrame(float dt);
  /// Plays the loaded script headless, frame by frame on a fixed step, until its end, a failure
  /// or the app's quitting.
  void PlayHeadless(float step);
  /// Who takes the pictures of the screenshot command: given the file, it writes the next
  /// frame drawn. Without one (headless) the command only logs that it was skipped.
  void SetPictureTaker(std::function<void(const std::string&)> taker) { pictureTaker_ = std::move(taker); }
  /// Runs one command now, between frames, as a line of the script would (a replay's recorded
  /// commands); false when it failed.
  bool Run(const ScriptCommand& cmd) { return Execute(cmd); }
  /// Told of every command that ran to its end, with the folder its files are read from.
  using CommandObserver = std::function<void(const ScriptCommand& cmd, const std::filesystem::path& folder)>;
  void SetCommandObserver(CommandObserver observer) { observer_ = std::move(observer); }
  bool done() const {
    return next_ >= commands_.size() && framesToWait_ == 0 && secondsToWait_ <= 1e-9 && !releasePointer_ &&
           !awaiting_;
  }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  friend const Verb* FindVerb(std::string_view name);

  /// Runs a command through its verb; false when it failed.
  bool Execute(const ScriptCommand& cmd);
  // The verbs, one a command of the script language (docs/driver.md).
  bool VerbClock(const ScriptCommand& cmd);
  bool VerbOnline(const ScriptCommand& cmd);
  bool VerbLanguage(const ScriptCommand& cmd);
  bool VerbScreen(const ScriptCommand& cmd);
  bool VerbSet(const ScriptCommand& cmd);
  bool VerbDelete(const ScriptCommand& cmd);
  bool VerbSeed(const ScriptCommand& cmd);
  bool VerbLaunch(const ScriptCommand& cmd);
  bool VerbScene(const ScriptCommand& cmd);
  bool VerbWait(const ScriptCommand& cmd);
  bool VerbAwait(const ScriptCommand& cmd);
  bool VerbFrames(const ScriptCommand& cmd);
  bool VerbTap(const ScriptCommand& cmd);
  bool VerbKey(const ScriptCommand& cmd);
  bool VerbPress(const ScriptCommand& cmd);
  bool VerbBot(const ScriptCommand& cmd);
  /// video finish|close|none, interstitial close: what the player does with the advert on screen.
  bool VerbAdvertAnswer(const ScriptCommand& cmd);
  bool VerbFill(const ScriptCommand& cmd);
  bool VerbConfig(const ScriptCommand& cmd);
  bool VerbPause(const ScriptCommand& cmd);
  bool VerbQuit(const ScriptCommand& cmd);
  bool VerbLevelFail(const ScriptCommand& cmd);
  bool VerbType(const ScriptCommand& cmd);
  bool VerbScreenshot(const ScriptCommand& cmd);
  bool VerbDump(const ScriptCommand& cmd);
  /// True when the frame about to run belongs to a wait in progress (and counts it).
  bool TakeWaitingFrame(float dt);
  /// For await: true while the awaited control is not there yet and time is left; fails the
  /// script when the time runs out.
  bool StillAwaiting(float dt);
  /// Whether the control awaited can be pressed, or for `await network`, whether the network
  /// has been settled for a few frames.
  bool AwaitedHasArrived();
  bool Fail(const ScriptCommand& cmd, const std::string& message);
  /// A pointer press at a point in screen pixels this frame, released before the next.
  void PressPointer(engine::Vector2 at);
  void SetClock(std::chrono::system_clock::time_point base);
  bool TakeConfiguration(const std::string& which, const std::string& path, std::string* why);
  void ReapplyConfigurationAfterStartup();

  AppHost& host_;
  std::ostream& out_;
  std::vector<ScriptCommand> commands_;
  std::filesystem::path folder_;
  std::size_t next_ = 0;
  int framesToWait_ = 0;
  double secondsToWait_ = 0.0;
  bool releasePointer_ = false;
  /// The await in progress: the control's name, the command, and the seconds left.
  std::optional<ScriptCommand> awaiting_;
  double awaitSecondsLeft_ = 0.0;
  int quietFrames_ = 0;
  RunBot bot_;
  std::function<void(const std::string&)> pictureTaker_;
  CommandObserver observer_;
  std::string error_;
  /// The script's configuration documents by kind ("common", "base").
  std::map<std::string, std::string> documents_;
  bool reapplied_ = false;
};

}  // namespace driver
