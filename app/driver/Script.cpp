/*
 * Turns script text into commands, line by line, checking each verb and its count of words against
 * the table behind FindVerb. Parsing stops at the first bad line, and the commands before it stay
 * in out.
 */
#include "driver/Script.h"

#include <sstream>

#include "driver/Verb.h"

namespace driver {
namespace {

std::string StripComment(const std::string& line) {
  // The first "#" cuts the line wherever it stands, even inside a stored text.
  const auto hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

}  // namespace

bool ParseScript(std::istream& in, std::vector<ScriptCommand>& out, std::string* error) {
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::istringstream words(StripComment(raw));
    ScriptCommand cmd;
    cmd.line = number;
    if (!(words >> cmd.verb)) continue;
    const Verb* verb = FindVerb(cmd.verb);
    if (!verb) {
      if (error) *error = "line " + std::to_string(number) + ": unknown command '" + cmd.verb + "'";
      return false;
    }
    std::string word;
    while (words >> word) {
      // With restOfLineFrom at 2, "set name str a b" gives the arguments name, str and "a b".
      if (static_cast<int>(cmd.args.size()) == verb->restOfLineFrom) {
        // Stored and typed texts may hold blanks.
        std::string rest;
        std::getline(words, rest);
        cmd.args.push_back(word + rest);
        break;
      }
      cmd.args.push_back(word);
    }
    if (const std::string problem = WordCountProblem(*verb, static_cast<int>(cmd.args.size())); !problem.empty()) {
      if (error) *error = "line " + std::to_string(number) + ": '" + cmd.verb + "' " + problem;
      return false;
    }
    out.push_back(std::move(cmd));
  }
  return true;
}

}  // namespace driver
