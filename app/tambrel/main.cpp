// tambrel: the desktop game.
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/desktop/DesktopApp.h"
#include "backends/desktop/DesktopOptions.h"
#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"
#include "backends/openal/OpenAlAudioDevice.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "services/config/AssetPath.h"

namespace {

struct GameArgs {
  std::string dataDir;
  std::string scriptPath;
};

// The game's own flags; the window's flags are read by ParseDesktopOptions.
GameArgs ParseGameArgs(int argc, char** argv) {
  GameArgs args;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data") args.dataDir = argv[++i];
    else if (arg == "--script") args.scriptPath = argv[++i];
  }
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  const desktop::DesktopOptions windowOptions = desktop::ParseDesktopOptions(argc, argv);
  const GameArgs args = ParseGameArgs(argc, argv);

  std::vector<driver::ScriptCommand> commands;
  if (!args.scriptPath.empty()) {
    std::ifstream file(args.scriptPath);
    std::string error;
    if (!file) {
      std::fprintf(stderr, "tambrel: cannot read script '%s'\n", args.scriptPath.c_str());
      return 2;
    }
    if (!driver::ParseScript(file, commands, &error)) {
      std::fprintf(stderr, "tambrel: %s\n", error.c_str());
      return 2;
    }
  } else {
    commands.push_back({"launch", {}, 0});
  }

  driver::AppOptions options;
  options.dataDir = args.dataDir.empty() ? engine::Device::DefaultPersistentDataPath() : args.dataDir;
  options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Device::SetInternetReachable(false);

  driver::AppHost host(options);
  engine::AudioClipLibrary::SetRoot(engine::AssetPath("audio"));
  if (auto* audio = host.engine().GetSystem<engine::AudioSystem>()) {
    audio->SetDevice(engine::OpenAlAudioDevice::Create());
  }
  // Made after the engine so that it goes first, while its drawing context still exists.
  desktop::DesktopApp app(windowOptions);
  if (!app.Open(host.engine())) return 1;

  driver::Driver script(host, std::cout);
  script.Load(std::move(commands));
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  for (;;) {
    const Clock::time_point now = Clock::now();
    const float wall = std::chrono::duration<float>(now - last).count();
    last = now;
    const float dt = windowOptions.fixedStep ? windowOptions.fixedStepSeconds : std::min(wall, 0.1f);
    script.BeforeFrame(dt);
    if (script.failed()) {
      std::fprintf(stderr, "tambrel: %s\n", script.error().c_str());
      return 1;
    }
    if (!app.RunFrame(dt)) break;
  }
  if (windowOptions.printStats) {
    const desktop::FrameStats& stats = app.stats();
    std::printf("first frame: %.1f ms after start\nframes: %zu, frame time median %.2f ms, 99th percentile %.2f ms\n",
                stats.firstFrameMs, stats.frameMs.size(), stats.Percentile(50), stats.Percentile(99));
  }
  return 0;
}
