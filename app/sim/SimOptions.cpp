/*
 * Describes the command line of tambrel-sim and turns a parsed line into a SimOptions. The parser
 * works from the table Syntax() builds, and Read() then asks the line for the same option names,
 * so a name changed in one must change in the other. The network options belong to
 * driver::NetworkOptions, which supplies both their rows and their reader. Read() reports a bad
 * value through line.Refuse and returns nullopt.
 */
#include "SimOptions.h"

#include "BuildInfo.h"

// The man page tool renders this same table, so wording changed here changes the manual page as
// well as the command line's own help.
engine::CommandLineSyntax SimOptions::Syntax() {
  const std::string docs(engine::kInstalledDocFolder);
  engine::CommandLineSyntax syntax{
      .program = "tambrel-sim",
      .version = std::string(engine::kGameVersion),
      .summary = "the train game with no window, played by a script",
      .operands = "[SCRIPT | -]",
      .maxOperands = 1,
      .description =
          "Runs the game headless on a fixed 60 Hz step with a seeded random source and plays SCRIPT: taps, "
          "keys, button presses by name, waits, stored values, the clock, connectivity and video answers, and "
          "dumps of the game's state as JSON on standard output. Without SCRIPT, or with -, the script is read "
          "from standard input. The commands are described in " + docs + "/driver.md.\n"
          "\n"
          "The answers of the maker's services come from the driver itself, so a script plays the same every "
          "time; with --network real the game talks to the maker's server (tambrel-server) instead. The packaged "
          "data is found beside the program, from any working folder.\n"
          "\n"
          "With --record the session is also written to a replay file, which --replay plays again to the same "
          "end; both print the final state as the last line (" + docs + "/replays.md).\n"
          "\n"
          "The exit status is 0 when the script ran to its end, 1 when one of its commands failed and 2 for a "
          "bad command line, a script that does not read or a replay that cannot be played.",
      .options = {{.name = "--data",
                   .value = "DIR",
                   .help = "The persistent-data folder: settings database, game data and downloads. By default "
                           "$TAMBREL_DATA, else a fresh temporary folder that is removed at the end."},
                  {.name = "--seed",
                   .value = "N",
                   .help = "The seed of the game's random source (1 by default), so that a run repeats."},
                  {.name = "--quiet", .help = "Do not echo the game's log lines on standard error."},
                  {.name = "--record",
                   .value = "FILE",
                   .help = "Write the session to FILE as a replay and print the final state as the last line."},
                  {.name = "--replay",
                   .value = "FILE",
                   .help = "Play the replay FILE instead of a script, headless, and print the final state as the "
                           "last line."}},
      .environment = {{"TAMBREL_DATA", "The persistent-data folder when --data is not given."},
                      {"TAMBREL_SERVER", "The address of the maker's server on the real network, when --server is "
                                         "not given."},
                      {"TAMBREL_ASSETS", "The packaged data folder, instead of the one installed with the program."}},
      .files = {{std::string(engine::kInstalledDataFolder),
                 "The packaged data: sounds, pictures, configuration copies and the language table."},
                {docs + "/driver.md", "The script language."},
                {docs + "/replays.md", "Replay files."}},
      .seeAlso = {"tambrel(6)", "tambrel-server(6)"},
  };
  // NetworkOptions::Read asks the parsed line for the options of these rows, so they have to be in
  // the table before the line is parsed.
  for (engine::CommandOption& option : driver::NetworkOptions::Table()) syntax.options.push_back(std::move(option));
  return syntax;
}

// Starts from the defaults in the struct. For example, `--seed 7 a.txt` gives seed 7 and
// scriptPath "a.txt", and leaves dataDir, recordPath and replayPath empty.
std::optional<SimOptions> SimOptions::Read(engine::CommandLine& line) {
  SimOptions options;
  const std::optional<driver::NetworkOptions> network = driver::NetworkOptions::Read(line);
  if (!network) return std::nullopt;
  options.network = *network;
  options.dataDir = line.Value("--data").value_or("");
  options.quiet = line.Has("--quiet");
  // Without an operand the default "-" stays, so the script comes from standard input. The table
  // allows one operand at most, so the front one is the whole list.
  if (!line.operands().empty()) options.scriptPath = line.operands().front();
  options.recordPath = line.Value("--record").value_or("");
  options.replayPath = line.Value("--replay").value_or("");
  // Looks at the operands and not at scriptPath, which holds "-" even when no script was named and
  // so could not tell the two cases apart.
  if (!options.replayPath.empty() && (!line.operands().empty() || !options.recordPath.empty())) {
    line.Refuse("--replay plays a replay instead of a script, with no --record");
    return std::nullopt;
  }
  // Without --seed the seed stays 1, so plain runs repeat too. Text that does not read as a number
  // refuses the line and does not fall back to 1.
  if (const auto seed = line.Value("--seed")) {
    const auto value = engine::ReadNumber<std::uint64_t>(*seed, 0);
    if (!value) {
      line.Refuse("--seed takes a whole number, not '" + *seed + "'");
      return std::nullopt;
    }
    options.seed = *value;
  }
  return options;
}
