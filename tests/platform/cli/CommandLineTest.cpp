/*
 * Checks a command line driven by one syntax table, from which arguments are parsed and the help,
 * usage and version texts are built. Parsing yields a request to run, show help, show the version
 * or report an error, and Refuse can still turn a good parse into an error. Answer then prints to
 * the stream that fits and returns an exit status, or no status when the program should go on.
 * ReadNumber is checked apart from the table.
 */
#include "platform/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::CommandLine;
using engine::CommandLineSyntax;
using Request = CommandLine::Request;

// The table most tests share: --data takes a value, --quiet takes none, and one operand at most is
// allowed. --help, -h and --version are accepted without being listed here.
CommandLineSyntax Syntax() {
  return {.program = "prog",
          .version = "2.5",
          .summary = "a program",
          .operands = "[FILE]",
          .maxOperands = 1,
          .description = "Does a thing.",
          .options = {{.name = "--data", .value = "DIR", .help = "Where the data is."},
                      {.name = "--quiet", .help = "Say less."}}};
}

CommandLine Parse(std::vector<std::string> args) { return CommandLine::Parse(Syntax(), args); }

// Rewinds first, since the position stands after the text just written. The character is held in
// an int so that EOF stays distinct from a byte of 0xFF.
std::string ReadBack(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(CommandLine, ArgumentsAreReadByTheTable) {
  struct Case {
    std::vector<std::string> args;
    Request request;
    std::string error;  // a part of the reason, for Error
    std::string data;   // the value of --data, "" when absent
    std::vector<std::string> operands;
  };
  // Rules the rows fix: the last --data wins; a lone "-" is a plain value or operand, not an
  // option; "--" ends the options, so a "--data" after it is an operand; and -h is answered even
  // when an unknown option follows it.
  const Case cases[] = {
      {{"--data", "/d", "--quiet", "run.txt"}, Request::Run, "", "/d", {"run.txt"}},
      {{"--data=/d"}, Request::Run, "", "/d", {}},
      {{"--data", "a", "--data", "b"}, Request::Run, "", "b", {}},
      {{"--data", "-"}, Request::Run, "", "-", {}},
      {{"-"}, Request::Run, "", "", {"-"}},
      {{"--", "--data"}, Request::Run, "", "", {"--data"}},
      {{"--help"}, Request::Help, "", "", {}},
      {{"-h", "--bogus"}, Request::Help, "", "", {}},
      {{"--quiet", "--version"}, Request::Version, "", "", {}},
      {{"--bogus"}, Request::Error, "unknown option '--bogus'", "", {}},
      {{"--bogus=1"}, Request::Error, "unknown option '--bogus'", "", {}},
      {{"-q"}, Request::Error, "unknown option '-q'", "", {}},
      {{"--data"}, Request::Error, "--data needs a value (DIR)", "", {}},
      {{"--quiet=yes"}, Request::Error, "--quiet takes no value", "", {}},
      {{"one", "two"}, Request::Error, "unexpected argument 'two'", "", {"one", "two"}},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const std::string& arg : c.args) label += arg + ' ';
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.request(), c.request) << label;
    // For an error only part of the reason is compared. The data and operands given in such a row
    // are skipped, so changing them there tests nothing.
    if (c.request == Request::Error) {
      EXPECT_NE(line.error().find(c.error), std::string::npos) << label << "-> " << line.error();
      continue;
    }
    // An absent option and an empty value look the same here, because both become "".
    EXPECT_EQ(line.Value("--data").value_or(""), c.data) << label;
    EXPECT_EQ(line.operands(), c.operands) << label;
  }
}

TEST(CommandLine, TheFirstRefusalIsTheOneTold) {
  // Refusing after a failed parse must not replace the first reason, while refusing after a good
  // parse turns the request into an error with the new reason.
  CommandLine line = Parse({"--bogus"});
  line.Refuse("--data is not a folder");
  EXPECT_EQ(line.error(), "unknown option '--bogus'");

  CommandLine fine = Parse({"--data", "x"});
  fine.Refuse("--data is not a folder");
  EXPECT_EQ(fine.request(), Request::Error);
  EXPECT_EQ(fine.error(), "--data is not a folder");
}

TEST(CommandLine, AnswersGoToTheRightStreamWithTheRightStatus) {
  struct Case {
    std::vector<std::string> args;
    // The exit status: 0 for help and version, 2 for wrong usage, and nullopt when there is
    // nothing to answer and the program should run.
    std::optional<int> status;
    std::string out;  // a part of standard output, "" for none at all
    std::string err;  // a part of standard error, "" for none at all
  };
  const Case cases[] = {
      {{"--help"}, 0, "usage: prog [--data DIR] [--quiet] [FILE]\n", ""},
      {{"--version"}, 0, "prog 2.5\n", ""},
      {{"--bogus"}, 2, "", "prog: unknown option '--bogus'\nusage: prog [--data DIR] [--quiet] [FILE]\n"},
      {{"--quiet"}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // tmpfile returns null when it cannot make a file, so the test stops here before using either
    // stream.
    ASSERT_TRUE(out && err);
    EXPECT_EQ(Parse(c.args).Answer(Syntax(), out, err), c.status) << c.args[0];
    const std::string outText = ReadBack(out);
    const std::string errText = ReadBack(err);
    std::fclose(out);
    std::fclose(err);
    // An empty expectation has to be compared outright: searching for "" succeeds in any text and
    // would hide unwanted output.
    if (c.out.empty()) EXPECT_EQ(outText, "") << c.args[0];
    else EXPECT_NE(outText.find(c.out), std::string::npos) << outText;
    if (c.err.empty()) EXPECT_EQ(errText, "") << c.args[0];
    else EXPECT_NE(errText.find(c.err), std::string::npos) << errText;
  }
}

TEST(CommandLineSyntax, HelpListsEveryOptionAndNoLineIsTooWide) {
  CommandLineSyntax syntax = Syntax();
  // Twelve options with long texts force both the option list and the usage line to wrap.
  for (int i = 0; i < 12; ++i) {
    syntax.options.push_back({.name = "--option-number-" + std::to_string(i),
                            .value = "VALUE",
                            .help = "A long help text that goes on and on so that it must be wrapped onto "
                                    "further lines under its own column, never past the edge."});
  }
  const std::string help = syntax.Help();
  for (const engine::CommandOption& option : syntax.AllOptions()) {
    // The two leading spaces tie the match to an entry in the option list; in the usage line a
    // bracket stands before the name.
    EXPECT_NE(help.find("  " + option.name), std::string::npos) << option.name;
  }
  EXPECT_NE(help.find("--help, -h"), std::string::npos);
  // The usage line keeps each bracketed option whole when it wraps.
  for (int i = 0; i < 12; ++i) {
    const std::string item = "[--option-number-" + std::to_string(i) + " VALUE]";
    EXPECT_NE(syntax.Usage().find(item), std::string::npos) << item;
  }
  std::istringstream lines(help);
  // 79 characters keep a line within an 80-column terminal with one column to spare.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(ReadNumber, OnlyAWholeNumberInRangeIsRead) {
  // The second argument is the lowest value allowed: "0" is read with a minimum of 0 and refused
  // with 1. The whole text must be a number, so "12px" gives nothing rather than 12.
  EXPECT_EQ(engine::ReadNumber<int>("12", 1), 12);
  EXPECT_EQ(engine::ReadNumber<int>("0", 0), 0);
  EXPECT_EQ(engine::ReadNumber<int>("0", 1), std::nullopt);
  EXPECT_EQ(engine::ReadNumber<int>("12px", 1), std::nullopt);
  EXPECT_EQ(engine::ReadNumber<int>("", 1), std::nullopt);
  EXPECT_EQ(engine::ReadNumber<int>("-5", 1), std::nullopt);
  EXPECT_EQ(engine::ReadNumber<float>("2.5", 0.0f), 2.5f);
  EXPECT_EQ(engine::ReadNumber<float>("3s", 0.0f), std::nullopt);
}

}  // namespace
