// tambrel: the desktop game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "backends/desktop/DesktopApp.h"
#include "backends/desktop/DesktopNativeHooks.h"
#include "backends/openal/OpenAlAudioDevice.h"
#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/ReplayPlayer.h"
#include "driver/ReplayRecorder.h"
#include "driver/ScratchFolder.h"
#include "driver/Script.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/native/BrowserAddress.h"

namespace {

// The run page's pause button, which a game controller's Start presses.
constexpr const char* kPauseControl = "Pause_Click";

// The script to play; without one, the app's launch, which goes on through start-up to the
// main menu (or, for a new player, the login page and then the run scene's tutorial).
bool LoadScript(const std::string& path, std::vector<driver::ScriptCommand>& commands) {
  if (path.empty()) {
    commands.push_back({"launch", {}, 0});
    return true;
  }
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "tambrel: cannot read script '%s'\n", path.c_str());
    return false;
  }
  std::string error;
  if (!driver::ParseScript(file, commands, &error)) {
    std::fprintf(stderr, "tambrel: %s\n", error.c_str());
    return false;
  }
  return true;
}

// What the game asks of the machine: a browser for addresses, a log line for the phone's
// vibration, and the end of the loop when it quits (the engine has told the game already).
void InstallDeviceActions() {
  engine::Device::SetActions({
      .openUrl = engine::native::OpenInBrowser,
      .vibrate = [] { engine::Debug::Log("Vibrate"); },
      .quit = [] { engine::Debug::Log("The game quits"); },
  });
}

// --replay FILE: the recorded session in the window, at the frame times it had.
int ShowReplay(const GameOptions& args) {
  std::string why;
  std::unique_ptr<driver::ReplayPlayer> player = driver::ReplayPlayer::Open(args.replayPath, &why);
  if (!player) {
    std::fprintf(stderr, "tambrel: %s\n", why.c_str());
    return 2;
  }
  driver::ScratchFolder scratch("tambrel-replay-");
  const std::optional<driver::AppOptions> options = player->Prepare(scratch.path(), &why);
  if (!options) {
    std::fprintf(stderr, "tambrel: %s\n", why.c_str());
    return 2;
  }
  InstallDeviceActions();
  driver::AppHost host(*options);
  if (auto* audio = host.engine().GetSystem<engine::AudioSystem>()) {
    audio->SetDevice(engine::OpenAlAudioDevice::Create());
  }
  desktop::DesktopOptions windowOptions = args.window;
  windowOptions.width = player->start().screenWidth;
  windowOptions.height = player->start().screenHeight;
  windowOptions.watchOnly = true;
  desktop::DesktopApp app(windowOptions);
  if (!app.Open(host.engine())) return 1;
  player->Attach(host);
  float dt = 0.0f;
  while (player->BeforeFrame(&dt) && app.RunFrame(dt)) {
  }
  std::cout << player->Finish().dump() << std::endl;
  if (windowOptions.printStats) app.stats().Print(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const engine::CommandLineSyntax syntax = GameOptions::Syntax();
  engine::CommandLine line = engine::CommandLine::Parse(syntax, argc, argv);
  const std::optional<GameOptions> args = GameOptions::Read(line);
  if (const auto exit = line.Answer(syntax)) return *exit;
  if (!args->replayPath.empty()) return ShowReplay(*args);
  desktop::DesktopOptions windowOptions = args->window;
  windowOptions.padPauseControl = kPauseControl;
  std::vector<driver::ScriptCommand> commands;
  if (!LoadScript(args->scriptPath, commands)) return 2;

  driver::AppOptions options;
  options.dataDir = args->dataDir.empty() ? engine::Device::DefaultPersistentDataPath() : args->dataDir;
  options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Played by hand, the game talks to the maker's server (tambrel-server) and is offline when
  // none answers. A script gets the driver's own answers, so that it plays the same every time,
  // unless it asks for the real network; either way it is offline until it says `online on`.
  const bool scripted = !args->scriptPath.empty();
  options.network = scripted ? args->network.network : driver::Network::Real;
  options.server = args->network.server;
  engine::Device::SetInternetReachable(!scripted);
  InstallDeviceActions();

  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  driver::ReplayStart start = driver::ReplayStart::FromDataFolder(options.dataDir);
  driver::AppHost host(options);
  if (auto* audio = host.engine().GetSystem<engine::AudioSystem>()) {
    audio->SetDevice(engine::OpenAlAudioDevice::Create());
  }
  // Made after the engine so that it goes first, while its drawing context still exists.
  desktop::DesktopApp app(windowOptions);
  if (!app.Open(host.engine())) return 1;
  desktop::DesktopNativeHooks nativeHooks;
  nativeHooks.Install();
  app.SetEventFilter([&nativeHooks](const SDL_Event& event) { return nativeHooks.Handle(event); });

  // Every session leaves its replay, for a bug report; the data folder keeps the last few.
  const bool recordAsked = !args->recordPath.empty();
  auto& recorder = host.engine().AddSystem<driver::ReplayRecorder>(
      host, std::move(start),
      driver::ReplayRecorder::Options{
          .file = recordAsked ? std::filesystem::path(args->recordPath)
                              : driver::ReplayRecorder::SessionFile(options.dataDir),
          .followWallClock = !scripted});
  if (recordAsked && !recorder.recording()) {
    std::fprintf(stderr, "tambrel: cannot write the replay '%s'\n", args->recordPath.c_str());
    return 2;
  }

  driver::Driver script(host, std::cout);
  recorder.Watch(script);
  script.Load(std::move(commands), std::filesystem::path(args->scriptPath).parent_path());
  script.SetPictureTaker([&app](const std::string& file) { app.SaveNextFrame(file); });
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  int exitCode = 0;
  for (;;) {
    const Clock::time_point now = Clock::now();
    const float wall = std::chrono::duration<float>(now - last).count();
    last = now;
    const float dt = windowOptions.fixedStep ? windowOptions.fixedStepSeconds : std::min(wall, 0.1f);
    script.BeforeFrame(dt);
    if (script.failed()) {
      std::fprintf(stderr, "tambrel: %s\n", script.error().c_str());
      exitCode = 1;
      break;
    }
    nativeHooks.Sync();
    if (!app.RunFrame(dt)) break;
  }
  const nlohmann::ordered_json end = recorder.Finish();
  if (recordAsked) std::cout << end.dump() << std::endl;
  if (windowOptions.printStats) app.stats().Print(stdout);
  return exitCode;
}
