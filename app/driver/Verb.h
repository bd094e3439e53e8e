#pragma once

#include <string>
#include <string_view>

namespace driver {

class Driver;
struct ScriptCommand;

/// One command of the script language: its name, how many words follow it, and what runs it.
/// The one table of these is what the parser checks a line against and what the driver runs.
struct Verb {
  std::string_view name;
  int minWords = 0;
  int maxWords = 0;
  bool (Driver::*run)(const ScriptCommand&) = nullptr;
  /// The word from which on the rest of the line is one word, blanks kept; -1 for none.
  int restOfLineFrom = -1;
};

/// The verb of that name, or null when the language has none.
const Verb* FindVerb(std::string_view name);

/// "takes 1 to 2 word(s), got 3" when wordCount is outside the verb's range, else empty.
std::string WordCountProblem(const Verb& verb, int wordCount);

}  // namespace driver
