/*
 * Declares the desktop command-line options and reads them into a DesktopOptions. The table
 * describes the options, while ReadDesktopOptions looks them up by the same names, so a change to
 * a name belongs in both. A bad number is reported through CommandLine::Refuse and makes the whole
 * read return nullopt.
 */
#include "backends/desktop/DesktopOptions.h"

#include <sstream>
#include <string_view>

namespace desktop {
namespace {

// A number option's value; one that is not a number of at least `minimum` refuses the line.
template <typename T>
bool ReadNumberOption(engine::CommandLine& line, std::string_view name, T minimum, T& out) {
  const std::optional<std::string> text = line.Value(name);
  // An absent option is no error: out keeps the default it came with.
  if (!text) return true;
  const std::optional<T> value = engine::ReadNumber<T>(*text, minimum);
  if (!value) {
    std::ostringstream reason;
    // For --width 0 this reads: --width takes a number of at least 1, not '0'.
    reason << name << " takes a number of at least " << minimum << ", not '" << *text << "'";
    line.Refuse(reason.str());
    return false;
  }
  out = *value;
  return true;
}

}  // namespace

// Entries with a .value are read below with Value or ReadNumberOption, those without one with Has.
// The defaults quoted in the help are plain text and don't follow the fields of DesktopOptions.
std::vector<engine::CommandOption> DesktopOptionTable() {
  return {
      {.name = "--width", .value = "N", .help = "Width of the window in pixels (1280 by default)."},
      {.name = "--height", .value = "N", .help = "Height of the window in pixels (720 by default)."},
      {.name = "--fullscreen", .help = "Start fullscreen; F11 switches while the game runs."},
      {.name = "--no-vsync", .help = "Do not wait for the display between frames."},
      {.name = "--msaa", .value = "N", .help = "Samples per pixel for smooth edges (4 by default, 0 for none)."},
      {.name = "--gles", .help = "Ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core."},
      {.name = "--screenshot",
       .value = "FILE",
       .help = "Write a PNG picture of the window to FILE after --after seconds of game time, then exit."},
      {.name = "--after", .value = "SECONDS", .help = "Game time before the screenshot (1 by default)."},
      {.name = "--fixed-step",
       .help = "Advance the game by exactly 1/60 s every frame, so that screenshots repeat exactly."},
      {.name = "--stats",
       .help = "Print the time to the first frame, the median and 99th-percentile frame times and the median "
               "draw calls a frame at the end."},
  };
}

std::optional<DesktopOptions> ReadDesktopOptions(engine::CommandLine& line) {
  DesktopOptions options;
  options.fullscreen = line.Has("--fullscreen");
  options.vsync = !line.Has("--no-vsync");
  options.gles = line.Has("--gles");
  options.fixedStep = line.Has("--fixed-step");
  options.printStats = line.Has("--stats");
  options.screenshotFile = line.Value("--screenshot").value_or("");
  // The chain stops at the first bad number, so at most one is refused here. Each minimum must
  // have its field's exact type, as T is deduced from both; hence 0.0f for the seconds.
  const bool numbersRead = ReadNumberOption(line, "--width", 1, options.width) &&
                           ReadNumberOption(line, "--height", 1, options.height) &&
                           ReadNumberOption(line, "--msaa", 0, options.msaa) &&
                           ReadNumberOption(line, "--after", 0.0f, options.screenshotAfter);
  if (!numbersRead) return std::nullopt;
  return options;
}

}  // namespace desktop
