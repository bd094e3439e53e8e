#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/cli/CommandLine.h"

namespace desktop {

/// How the desktop program runs; read from the command line by ReadDesktopOptions.
struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  /// Samples per pixel for smooth edges; 0 or 1 for none.
  int msaa = 4;
  /// Ask for an OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core.
  bool gles = false;
  /// Write a PNG of the window here after `screenshotAfter` seconds of game time, then exit.
  std::string screenshotFile;
  float screenshotAfter = 1.0f;
  /// Every frame advances the game by exactly `fixedStepSeconds` whatever the wall clock
  /// says, so screenshots of the same scene come out the same.
  bool fixedStep = false;
  float fixedStepSeconds = 1.0f / 60.0f;
  /// Print the time to the first frame and frame-time figures when the program ends.
  bool printStats = false;
  std::string title = "Tambrel";
  /// The game takes nothing from the window (a replay hands it the session's own inputs):
  /// pointer, keys, wheel, focus and size changes stay with the window.
  bool watchOnly = false;
  /// The control a game controller's Start presses, by its object's name (the run's pause
  /// button); empty: Start does nothing.
  std::string padPauseControl;
};

/// The window's part of a program's option table: --width N, --height N, --fullscreen,
/// --no-vsync, --msaa N, --gles, --screenshot FILE, --after SECONDS, --fixed-step, --stats.
std::vector<engine::CommandOption> DesktopOptionTable();

/// The window options of a line read against a table holding DesktopOptionTable(); a size,
/// sample count or time that is not a number in range refuses the line and gives nullopt.
std::optional<DesktopOptions> ReadDesktopOptions(engine::CommandLine& line);

}  // namespace desktop
