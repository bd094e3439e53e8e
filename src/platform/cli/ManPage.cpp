/*
 * Writes a program's manual page as roff source from the table that also feeds --help. Render
 * emits the sections in a fixed order, leaving out ENVIRONMENT, FILES and SEE ALSO when they have
 * no entries. Bold and Italic escape their text before adding the font codes, because escaping
 * afterwards would turn those codes into printed backslashes.
 */
#include "platform/cli/ManPage.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace engine {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  // toupper is undefined for most negative values, so each character goes in as unsigned char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

std::string Bold(std::string_view text) { return "\\fB" + ManPage::Escape(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + ManPage::Escape(text) + "\\fR"; }

std::string OptionLabel(const CommandOption& option) {
  std::string label = Bold(option.name);
  if (option.name == "--help") label += ", " + Bold("-h");
  if (!option.value.empty()) label += ' ' + Italic(option.value);
  return label;
}

// Blank lines separate paragraphs; within one the line breaks are roff's to choose.
std::string Paragraphs(std::string_view text) {
  std::string out;
  bool inParagraph = false;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const bool blank = line.find_first_not_of(" \t") == std::string::npos;
    if (blank) {
      inParagraph = false;
      continue;
    }
    if (!inParagraph) out += ".PP\n";
    inParagraph = true;
    // Leading blanks are cut because roff breaks the line at an input line that starts with a
    // space, and so that Escape sees the first real character.
    out += ManPage::Escape(line.substr(line.find_first_not_of(" \t"))) + '\n';
  }
  return out;
}

std::string Terms(std::string_view title, const std::vector<CommandTerm>& terms) {
  if (terms.empty()) return {};
  std::string out = ".SH " + std::string(title) + '\n';
  for (const CommandTerm& term : terms) out += ".TP\n" + Bold(term.name) + '\n' + ManPage::Escape(term.meaning) + '\n';
  return out;
}

}  // namespace

std::string ManPage::Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // Neither character is changed by the loop, so the test on the result still sees them. Only the
  // start of the text is looked at, which is why Paragraphs escapes line by line.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string ManPage::Render(const CommandLineSyntax& syntax, std::string_view manual) {
  std::string out = ".TH " + Upper(syntax.program) + ' ' + std::to_string(syntax.manSection) + " \"\" \"" +
                    Escape(syntax.program + ' ' + syntax.version) + "\" \"" + Escape(manual) + "\"\n";
  out += ".SH NAME\n" + Escape(syntax.program) + " \\- " + Escape(syntax.summary) + '\n';
  out += ".SH SYNOPSIS\n.B " + Escape(syntax.program) + '\n';
  for (const CommandOption& option : syntax.options) {
    out += '[' + Bold(option.name) + (option.value.empty() ? "" : ' ' + Italic(option.value)) + "]\n";
  }
  if (!syntax.operands.empty()) out += Escape(syntax.operands) + '\n';
  out += ".SH DESCRIPTION\n" + Paragraphs(syntax.description);
  out += ".SH OPTIONS\n";
  for (const CommandOption& option : syntax.AllOptions()) out += ".TP\n" + OptionLabel(option) + '\n' + Escape(option.help) + '\n';
  out += Terms("ENVIRONMENT", syntax.environment);
  out += Terms("FILES", syntax.files);
  if (!syntax.seeAlso.empty()) {
    out += ".SH \"SEE ALSO\"\n";
    for (std::size_t i = 0; i < syntax.seeAlso.size(); ++i) {
      // "name(6)": the name in bold, the section roman.
      const std::string& page = syntax.seeAlso[i];
      // Without a '(' find gives npos, which substr would reject; the size instead makes the
      // section part empty. "tambrel-sim(6)" splits at 11 into the name and "(6)".
      const std::size_t paren = std::min(page.find('('), page.size());
      out += ".BR " + Escape(page.substr(0, paren)) + " \"" + page.substr(paren) +
             (i + 1 < syntax.seeAlso.size() ? "," : "") + "\"\n";
    }
  }
  return out;
}

}  // namespace engine
