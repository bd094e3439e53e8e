/*
 * Turns the table that describes a program's command line into the text printed for usage, --help
 * and --version. Help begins with Usage's text, then adds the description, the options and the
 * environment, splitting each text into words and refilling them to the line width. Filled text
 * carries no final newline, so the callers add it. The methods only read the table and build new
 * strings, so they can be called in any order.
 */
#include "platform/cli/CommandLineSyntax.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace engine {
namespace {

constexpr std::size_t kWidth = 79;
// Labels longer than this put their help on the next line rather than pushing every help
// text to the right.
constexpr std::size_t kWidestLabelColumn = 26;

// Splits at any run of whitespace, so line breaks and double spaces in the source text leave no
// trace; blank text gives no words.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Words filled into lines of at most kWidth columns; every line after the first starts with
// `indent` spaces, and the first with `firstColumn` already used.
std::string Fill(const std::vector<std::string>& words, std::size_t firstColumn, std::size_t indent) {
  std::string out;
  std::size_t column = firstColumn;
  bool lineEmpty = true;
  for (const std::string& word : words) {
    // The 1 is the space before the word: at column 70 a word of 8 ends at 79 and stays, one of 9
    // moves down. A word too long for a line of its own is not split, because an empty line never
    // breaks.
    if (!lineEmpty && column + 1 + word.size() > kWidth) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  return out;
}

std::vector<std::string> Paragraphs(std::string_view text) {
  std::vector<std::string> paragraphs;
  std::string current;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \t") == std::string::npos) {
      if (!current.empty()) paragraphs.push_back(current);
      current.clear();
    } else {
      current += (current.empty() ? "" : " ") + line;
    }
  }
  if (!current.empty()) paragraphs.push_back(current);
  return paragraphs;
}

std::string Label(const CommandOption& option) {
  std::string label = option.name;
  if (option.name == "--help") label += ", -h";
  if (!option.value.empty()) label += ' ' + option.value;
  return label;
}

}  // namespace

std::vector<CommandOption> CommandLineSyntax::AllOptions() const {
  std::vector<CommandOption> all = options;
  all.push_back({.name = "--help", .help = "Print the usage, the options and what they do, then exit."});
  all.push_back({.name = "--version", .help = "Print the version and exit."});
  return all;
}

std::string CommandLineSyntax::Usage() const {
  std::vector<std::string> items;
  // Goes over the listed options, not AllOptions, so --help and --version stay out of the usage
  // line.
  for (const CommandOption& option : options) {
    items.push_back('[' + option.name + (option.value.empty() ? "" : ' ' + option.value) + ']');
  }
  if (!operands.empty()) items.push_back(operands);
  // An item is one unit for the filling, so "[--data DIR]" never breaks inside.
  const std::string head = "usage: " + program;
  std::string out = head;
  std::size_t column = head.size();
  for (const std::string& item : items) {
    if (column + 1 + item.size() > kWidth) {
      out += '\n' + std::string(head.size(), ' ');
      column = head.size();
    }
    out += ' ' + item;
    column += 1 + item.size();
  }
  return out + '\n';
}

std::string CommandLineSyntax::Help() const {
  std::string out = Usage();
  for (const std::string& paragraph : Paragraphs(description)) out += '\n' + Fill(Words(paragraph), 0, 0) + '\n';
  out += "\nOptions:\n";
  const std::vector<CommandOption> all = AllOptions();
  std::size_t labelColumn = 0;
  for (const CommandOption& option : all) labelColumn = std::max(labelColumn, Label(option).size());
  labelColumn = std::min(labelColumn, kWidestLabelColumn);
  const std::size_t helpColumn = 2 + labelColumn + 2;
  for (const CommandOption& option : all) {
    const std::string label = "  " + Label(option);
    out += label;
    // label already holds its margin of 2. With the column capped at 26, helpColumn is 30: a label
    // of 26 gives 28 + 2 and stays on the line, one of 27 sends its help below. The subtraction in
    // the other branch therefore leaves at least two spaces.
    if (label.size() + 2 > helpColumn) {
      out += '\n' + std::string(helpColumn, ' ');
    } else {
      out += std::string(helpColumn - label.size(), ' ');
    }
    out += Fill(Words(option.help), helpColumn, helpColumn) + '\n';
  }
  if (!environment.empty()) {
    out += "\nEnvironment:\n";
    for (const CommandTerm& term : environment) {
      out += "  " + term.name + "\n      " + Fill(Words(term.meaning), 6, 6) + '\n';
    }
  }
  return out;
}

std::string CommandLineSyntax::VersionLine() const { return program + ' ' + version + '\n'; }

}  // namespace engine
