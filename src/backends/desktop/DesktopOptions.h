#pragma once

#include <string>

namespace desktop {

/// How the desktop program runs; filled from the command line by ParseDesktopOptions.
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
};

/// Reads --width N, --height N, --fullscreen, --no-vsync, --msaa N, --gles, --screenshot FILE,
/// --after SECONDS, --fixed-step, --stats. Other arguments are left for the program; bad values
/// are logged and keep the default.
DesktopOptions ParseDesktopOptions(int argc, const char* const* argv);

}  // namespace desktop
