#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// One option of a program's command line.
struct CommandOption {
  /// With its dashes: "--data".
  std::string name;
  /// The placeholder of the value that follows it ("DIR"); empty for a switch.
  std::string value;
  /// One or two sentences, as --help and the manual page show them.
  std::string help;
};

/// A name and what it means: an environment variable or a file of the manual page.
struct CommandTerm {
  std::string name;
  std::string meaning;
};

/// Everything a program says about its command line. The one table feeds the parser
/// (CommandLine), the usage line, --help and the manual page (ManPage), so they cannot drift
/// apart. --help (-h) and --version belong to every program and are not listed here.
struct CommandLineSyntax {
  std::string program;
  std::string version;
  /// The manual page's NAME line: lower case, no full stop ("the desktop game").
  std::string summary;
  /// The operands as the usage line shows them ("[SCRIPT | -]"); empty for none.
  std::string operands;
  std::size_t maxOperands = 0;
  /// Paragraphs separated by a blank line.
  std::string description;
  std::vector<CommandOption> options;
  std::vector<CommandTerm> environment;
  std::vector<CommandTerm> files;
  /// Related manual pages, "tambrel-sim(6)".
  std::vector<std::string> seeAlso;
  int manSection = 6;

  /// "usage: PROGRAM [--a X] [--b] OPERANDS", wrapped to 79 columns.
  std::string Usage() const;
  /// The usage line, the description and every option with its help, for --help.
  std::string Help() const;
  /// "PROGRAM VERSION", for --version.
  std::string VersionLine() const;
  /// The listed options followed by --help and --version.
  std::vector<CommandOption> AllOptions() const;
};

}  // namespace engine
