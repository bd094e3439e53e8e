#include "backends/desktop/DesktopOptions.h"

#include <charconv>
#include <string_view>

#include "platform/core/Log.h"

namespace desktop {
namespace {

template <typename T>
void ReadNumber(std::string_view flag, const char* text, T& out, T minimum) {
  T value{};
  const std::string_view s = text ? text : "";
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc{} || end != s.data() + s.size() || value < minimum) {
    engine::Debug::LogError("Ignoring " + std::string(flag) + " '" + std::string(s) + "'");
    return;
  }
  out = value;
}

}  // namespace

DesktopOptions ParseDesktopOptions(int argc, const char* const* argv) {
  DesktopOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--no-vsync") {
      options.vsync = false;
    } else if (arg == "--gles") {
      options.gles = true;
    } else if (arg == "--fixed-step") {
      options.fixedStep = true;
    } else if (arg == "--stats") {
      options.printStats = true;
    } else if (arg == "--width" && next) {
      ReadNumber(arg, argv[++i], options.width, 1);
    } else if (arg == "--height" && next) {
      ReadNumber(arg, argv[++i], options.height, 1);
    } else if (arg == "--msaa" && next) {
      ReadNumber(arg, argv[++i], options.msaa, 0);
    } else if (arg == "--after" && next) {
      ReadNumber(arg, argv[++i], options.screenshotAfter, 0.0f);
    } else if (arg == "--screenshot" && next) {
      options.screenshotFile = argv[++i];
    }
  }
  return options;
}

}  // namespace desktop
