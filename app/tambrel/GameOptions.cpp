/*
 * Describes the command line of the desktop game and turns a parsed line into a GameOptions. The
 * table is put together from three sources: the game's own rows, the shared network rows and the
 * window's rows. Read() takes them apart again, leaving the last two to the readers that belong to
 * those rows. An empty string stands for an option that was not given, and main picks the default
 * data folder, the launch or the replay file from that.
 */
#include "GameOptions.h"

#include "BuildInfo.h"

// No operand is declared here: a script is named with --script, where tambrel-sim takes it as a
// plain word. The man page tool can render this table too, so its texts also serve as the manual
// page.
engine::CommandLineSyntax GameOptions::Syntax() {
  engine::CommandLineSyntax syntax{
      .program = "tambrel",
      .version = std::string(engine::kGameVersion),
      .summary = "a 3D train game on an endless two-lane railway",
      .description =
          "Tambrel is a single-player 3D train game. Tap (click, or press space) to switch lanes at the switch "
          "points, pick up passengers, coins, keys and magnets, and keep clear of obstacles and oncoming trains. "
          "Escape is the back key, F11 switches fullscreen on and off.\n"
          "\n"
          "Played by hand the game talks to the maker's services (tambrel-server) and plays offline when none "
          "answers. With --script it plays a script of the headless driver's language against the window, with "
          "the driver's own answers for the maker's services, so that it plays the same every time, or with "
          "--network real against the maker's services.\n"
          "\n"
          "Every session is recorded as a replay file; the data folder keeps the last three in its folder "
          "replays, for a bug report. --replay shows one again in the window.",
      .options = {{.name = "--data",
                   .value = "DIR",
                   .help = "The persistent-data folder: settings database, game data and downloads (by default "
                           "$TAMBREL_DATA, else $XDG_DATA_HOME/tambrel)."},
                  {.name = "--script",
                   .value = "FILE",
                   .help = "Play FILE, a script of the language of tambrel-sim, against the window."},
                  {.name = "--record",
                   .value = "FILE",
                   .help = "Write the session's replay to FILE (instead of the data folder) and print the final "
                           "state as the last line."},
                  {.name = "--replay",
                   .value = "FILE",
                   .help = "Show the replay FILE in the window instead of playing, then print the final state as "
                           "the last line."}},
      .environment = {{"TAMBREL_DATA", "The persistent-data folder when --data is not given."},
                      {"XDG_DATA_HOME", "Holds the persistent-data folder tambrel (~/.local/share by default)."},
                      {"TAMBREL_SERVER",
                       "The address of the maker's services, instead of the one in the packaged "
                       "config/Services.json."},
                      {"TAMBREL_ASSETS", "The packaged data folder, instead of the one installed with the program."},
                      {"ALSOFT_DRIVERS", "OpenAL Soft's output; null plays the game silent."}},
      .files = {{"~/.local/share/tambrel", "The player's settings database, GameData.dat and downloaded pictures."},
                {"~/.local/share/tambrel/replays", "The replays of the last three sessions."},
                {std::string(engine::kInstalledDataFolder),
                 "The packaged data: sounds, pictures, configuration copies and the language table."}},
      .seeAlso = {"tambrel-sim(6)", "tambrel-server(6)"},
  };
  // Both shared tables have to be appended before the line is parsed, since Read() hands the line
  // to the reader of each. The order here sets the order of the rows: the game's own, then the
  // network's, then the window's.
  for (engine::CommandOption& option : driver::NetworkOptions::Table()) syntax.options.push_back(std::move(option));
  for (engine::CommandOption& option : desktop::DesktopOptionTable()) syntax.options.push_back(std::move(option));
  return syntax;
}

// The shared readers run first, and the first one to refuse ends the reading, so a caller gets
// either a complete GameOptions or nullopt.
std::optional<GameOptions> GameOptions::Read(engine::CommandLine& line) {
  std::optional<desktop::DesktopOptions> window = desktop::ReadDesktopOptions(line);
  if (!window) return std::nullopt;
  const std::optional<driver::NetworkOptions> network = driver::NetworkOptions::Read(line);
  if (!network) return std::nullopt;
  // Designated initialisers must follow the order in which the struct declares its fields, so a
  // field moved in the header has to move here too. For example, `--script a.txt` alone gives
  // scriptPath "a.txt" and leaves dataDir, recordPath and replayPath empty.
  GameOptions options{.dataDir = line.Value("--data").value_or(""),
                      .scriptPath = line.Value("--script").value_or(""),
                      .network = *network,
                      .recordPath = line.Value("--record").value_or(""),
                      .replayPath = line.Value("--replay").value_or(""),
                      .window = std::move(*window)};
  // The paths can be tested directly because scriptPath is empty by default, unlike the "-" of
  // tambrel-sim. So `--replay r` passes, while `--replay r --record s` is refused.
  if (!options.replayPath.empty() && (!options.scriptPath.empty() || !options.recordPath.empty())) {
    line.Refuse("--replay shows a replay instead of playing, with no --script or --record");
    return std::nullopt;
  }
  return options;
}
