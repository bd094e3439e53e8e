/*
 * Checks that a command line table becomes a man page that roff reads as meant. Escape is tried
 * alone on short strings, Render on a whole table by searching the page for its parts, and the
 * finished page is then given to groff where that is installed. The table holds awkward text on
 * purpose, so rendering and escaping are tested together.
 */
#include "platform/cli/ManPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestSupport.h"

namespace {

using engine::ManPage;

// The blank line in the description must become a paragraph break. One line starts with a dot and
// one with a quote, the two characters roff takes for the start of a request.
engine::CommandLineSyntax Syntax() {
  return {.program = "prog-sim",
          .version = "2.5",
          .summary = "a program with a dash",
          .operands = "[SCRIPT | -]",
          .maxOperands = 1,
          .description = "First paragraph,\n"
                         ".starting a line with a dot, and a back\\slash.\n"
                         "\n"
                         "'Second paragraph.",
          .options = {{.name = "--data", .value = "DIR", .help = "Where the data is."},
                      {.name = "--quiet", .help = "Say less."}},
          .environment = {{"PROG_DATA", "The data folder."}},
          .files = {{"/usr/share/prog", "The packaged data."}},
          .seeAlso = {"prog(6)", "prog-server(6)"}};
}

TEST(ManPage, TextIsEscapedForRoff) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // Dots and quotes are special only at the start of a line, where a zero-width \& in front hides
  // them; inside "mid.dle 'quote" they stay as they are. Dashes and backslashes are escaped
  // wherever they stand.
  const Case cases[] = {
      {"plain words", "plain words"},
      {"--data", "\\-\\-data"},
      {"a\\b", "a\\eb"},
      {".TH not a macro", "\\&.TH not a macro"},
      {"'not a macro", "\\&'not a macro"},
      {"mid.dle 'quote", "mid.dle 'quote"},
  };
  for (const Case& c : cases) EXPECT_EQ(ManPage::Escape(c.text), c.escaped) << c.text;
}

TEST(ManPage, EveryPartOfTheTableIsOnThePage) {
  const std::string page = ManPage::Render(Syntax(), "Suite");
  // Each part is searched for on its own: the line breaks inside it are checked, but the order of
  // the parts on the page is not.
  for (const char* part : {
           ".TH PROG-SIM 6 \"\" \"prog\\-sim 2.5\" \"Suite\"\n",
           ".SH NAME\nprog\\-sim \\- a program with a dash\n",
           "[\\fB\\-\\-data\\fR \\fIDIR\\fR]\n[\\fB\\-\\-quiet\\fR]\n[SCRIPT | \\-]\n",
           ".PP\nFirst paragraph,\n\\&.starting a line with a dot, and a back\\eslash.\n.PP\n\\&'Second paragraph.\n",
           ".TP\n\\fB\\-\\-data\\fR \\fIDIR\\fR\nWhere the data is.\n",
           ".TP\n\\fB\\-\\-help\\fR, \\fB\\-h\\fR\n",
           ".TP\n\\fB\\-\\-version\\fR\n",
           ".SH ENVIRONMENT\n.TP\n\\fBPROG_DATA\\fR\nThe data folder.\n",
           ".SH FILES\n.TP\n\\fB/usr/share/prog\\fR\n",
           ".SH \"SEE ALSO\"\n.BR prog \"(6),\"\n.BR prog\\-server \"(6)\"\n",
       }) {
    EXPECT_NE(page.find(part), std::string::npos) << part << "\nin\n" << page;
  }
}

// groff reads the page without a single warning (when groff is installed).
TEST(ManPage, GroffReadsThePageWithoutWarnings) {
  if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  testing_support::TempDir dir;
  const auto page = dir.path() / "prog-sim.6";
  const auto warnings = dir.path() / "warnings.txt";
  // The unnamed stream is closed at the end of this statement, so the page is fully written before
  // groff opens it.
  std::ofstream(page) << ManPage::Render(Syntax(), "Suite");
  // -ww turns on all warnings and -z drops the formatted output, so what lands in the file is what
  // groff complains about.
  const std::string command = "groff -man -ww -z " + page.string() + " 2>" + warnings.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(warnings);
  // An exit status of 0 is not enough, since groff can warn and still succeed; the file must be
  // empty as well.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");
}

}  // namespace
