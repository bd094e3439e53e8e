#include "driver/Script.h"

#include <map>
#include <sstream>

namespace driver {
namespace {

struct Arity {
  int min;
  int max;
};

// Word counts after the verb.
const std::map<std::string, Arity>& Verbs() {
  static const std::map<std::string, Arity> verbs = {
      {"clock", {1, 1}},  {"online", {1, 1}}, {"language", {1, 1}}, {"screen", {2, 2}},
      {"set", {3, 3}},    {"delete", {1, 1}}, {"launch", {0, 0}},   {"scene", {1, 1}},
      {"wait", {1, 1}},   {"frames", {1, 1}}, {"tap", {2, 2}},      {"key", {1, 1}},
      {"press", {1, 1}},  {"pause", {1, 1}},  {"quit", {0, 0}},     {"dump", {0, 1}},
      {"seed", {1, 1}},   {"bot", {1, 1}},      {"video", {1, 1}},    {"interstitial", {1, 1}},
      {"fill", {2, 3}},   {"config", {2, 2}},   {"await", {1, 2}},  {"screenshot", {1, 1}}, {"levelfail", {0, 0}},
      {"type", {1, 1}},
  };
  return verbs;
}

std::string StripComment(const std::string& line) {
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
    std::string word;
    while (words >> word) {
      if ((cmd.verb == "set" && cmd.args.size() == 2) || cmd.verb == "type") {
        // The value is the rest of the line, so stored and typed texts may hold blanks.
        std::string rest;
        std::getline(words, rest);
        cmd.args.push_back(word + rest);
        break;
      }
      cmd.args.push_back(word);
    }
    const auto verb = Verbs().find(cmd.verb);
    if (verb == Verbs().end()) {
      if (error) *error = "line " + std::to_string(number) + ": unknown command '" + cmd.verb + "'";
      return false;
    }
    const int n = static_cast<int>(cmd.args.size());
    if (n < verb->second.min || n > verb->second.max) {
      if (error) {
        *error = "line " + std::to_string(number) + ": '" + cmd.verb + "' takes " +
                 std::to_string(verb->second.min) +
                 (verb->second.max != verb->second.min ? " to " + std::to_string(verb->second.max) : "") +
                 " word(s), got " + std::to_string(n);
      }
      return false;
    }
    out.push_back(std::move(cmd));
  }
  return true;
}

}  // namespace driver
