// tambrel-sim: the game with no window, on a fixed 60 Hz step, driven by a script.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "SimOptions.h"
#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/ReplayPlayer.h"
#include "driver/ReplayRecorder.h"
#include "driver/ScratchFolder.h"
#include "driver/Script.h"
#include "platform/core/Log.h"

namespace {

// Script time moves by this step and not by the wall clock, so 60 frames are one second of game
// time however fast the machine runs them.
constexpr float kFrame = 1.0f / 60.0f;

// --replay FILE: the recorded session again, headless, to its end.
int PlayReplay(const std::string& file) {
  std::string why;
  std::unique_ptr<driver::ReplayPlayer> player = driver::ReplayPlayer::Open(file, &why);
  if (!player) {
    std::fprintf(stderr, "tambrel-sim: %s\n", why.c_str());
    return 2;
  }
  // Declared before the host and so destroyed after it: the folder outlasts everything the host
  // does in it.
  driver::ScratchFolder scratch("tambrel-sim-");
  const std::optional<driver::AppOptions> options = player->Prepare(scratch.path(), &why);
  if (!options) {
    std::fprintf(stderr, "tambrel-sim: %s\n", why.c_str());
    return 2;
  }
  // The host is built from the options Prepare returned, not from this command line, and the
  // player is attached before the first frame is played.
  driver::AppHost host(*options);
  player->Attach(host);
  player->PlayHeadless();
  std::cout << player->Finish().dump() << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const engine::CommandLineSyntax syntax = SimOptions::Syntax();
  engine::CommandLine line = engine::CommandLine::Parse(syntax, argc, argv);
  const std::optional<SimOptions> args = SimOptions::Read(line);
  // A refused line leaves args empty. Answer has to end the program in that case, because
  // everything below dereferences args.
  if (const auto exit = line.Answer(syntax)) return *exit;
  if (args->quiet) engine::Debug::SetEcho(false);
  if (!args->replayPath.empty()) return PlayReplay(args->replayPath);
  const std::string& scriptPath = args->scriptPath;
  driver::AppOptions options;
  options.dataDir = args->dataDir;
  options.seed = args->seed;
  options.network = args->network.network;
  options.server = args->network.server;

  // The whole script is parsed before a data folder is chosen or a host is built, so a script that
  // does not read ends with status 2 before the game starts.
  std::vector<driver::ScriptCommand> commands;
  std::string error;
  bool parsed;
  if (scriptPath == "-") {
    parsed = driver::ParseScript(std::cin, commands, &error);
  } else {
    std::ifstream file(scriptPath);
    if (!file) {
      std::fprintf(stderr, "tambrel-sim: cannot read script '%s'\n", scriptPath.c_str());
      return 2;
    }
    parsed = driver::ParseScript(file, commands, &error);
  }
  if (!parsed) {
    std::fprintf(stderr, "tambrel-sim: %s\n", error.c_str());
    return 2;
  }

  // Out here, ahead of the host, so that the temporary folder lives until the host is gone. It
  // stays null when --data or TAMBREL_DATA names the folder, and then nothing is removed at the
  // end.
  std::unique_ptr<driver::ScratchFolder> scratch;
  if (options.dataDir.empty()) {
    if (const char* env = std::getenv("TAMBREL_DATA")) {
      options.dataDir = env;
    } else {
      scratch = std::make_unique<driver::ScratchFolder>("tambrel-sim-");
      options.dataDir = scratch->path().string();
    }
  }

  // Taken before the host exists, so that the replay starts from the folder as it was before this
  // session could change it.
  std::optional<driver::ReplayStart> start;
  if (!args->recordPath.empty()) start = driver::ReplayStart::FromDataFolder(options.dataDir);
  driver::AppHost host(options);
  driver::ReplayRecorder* recorder = nullptr;
  if (start) {
    recorder = &host.engine().AddSystem<driver::ReplayRecorder>(host, std::move(*start),
                                                               driver::ReplayRecorder::Options{.file = args->recordPath});
    if (!recorder->recording()) {
      std::fprintf(stderr, "tambrel-sim: cannot write the replay '%s'\n", args->recordPath.c_str());
      return 2;
    }
  }
  driver::Driver script(host, std::cout);
  // The recorder watches from before the script is loaded, so it is in place for the first
  // command.
  if (recorder) recorder->Watch(script);
  // The script's own folder goes along with its commands: "plays/a.txt" gives "plays", and
  // standard input gives an empty path.
  script.Load(std::move(commands),
              scriptPath == "-" ? std::filesystem::path() : std::filesystem::path(scriptPath).parent_path());
  script.PlayHeadless(kFrame);
  // Comes before the check for failure, so a script that fails under --record still gets its
  // replay finished and its final state printed.
  if (recorder) std::cout << recorder->Finish().dump() << std::endl;
  if (script.failed()) {
    std::fprintf(stderr, "tambrel-sim: %s\n", script.error().c_str());
    return 1;
  }
  return 0;
}
