#pragma once

#include <istream>
#include <string>
#include <vector>

namespace driver {

/// One line of a driver script: a verb and its words. Lines are numbered from 1.
struct ScriptCommand {
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
};

/// Reads a script: one command a line, words split by blanks, "#" starts a comment, blank
/// lines are skipped. The last word of `set KEY str VALUE` keeps its inner blanks. Returns false
/// with a message naming the line for an unknown verb or a wrong count of words.
bool ParseScript(std::istream& in, std::vector<ScriptCommand>& out, std::string* error);

}  // namespace driver
