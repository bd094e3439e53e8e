/*
 * Sorts arguments into options and operands by a syntax table, then answers help, version and
 * errors for the program. Parse makes one pass from left to right and ends early on a help or
 * version request or on the first refusal. Values stay plain text here; a caller that cannot use
 * one calls Refuse before Answer, which turns the final state into output and an exit status.
 */
#include "platform/cli/CommandLine.h"

#include <algorithm>

namespace engine {
namespace {

const CommandOption* Find(const CommandLineSyntax& syntax, std::string_view name) {
  const auto it = std::find_if(syntax.options.begin(), syntax.options.end(),
                               [name](const CommandOption& option) { return option.name == name; });
  return it == syntax.options.end() ? nullptr : &*it;
}

}  // namespace

CommandLine CommandLine::Parse(const CommandLineSyntax& syntax, int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(syntax, args);
}

CommandLine CommandLine::Parse(const CommandLineSyntax& syntax, std::span<const std::string> args) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size() && line.request_ != Request::Error; ++i) {
    const std::string& arg = args[i];
    // Operands and options may be mixed until "--"; after it even "--name" is an operand.
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      line.operands_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help and version answer whatever else the line holds, as command-line programs do.
    if (arg == "--help" || arg == "-h") {
      line.request_ = Request::Help;
      return line;
    }
    if (arg == "--version") {
      line.request_ = Request::Version;
      return line;
    }
    const std::size_t equals = arg.find('=');
    // Splits at the first '=' only, so "--define=a=b" has the name "--define" and the value "a=b".
    // Without '=' the name is the whole argument.
    const std::string name = arg.substr(0, equals);
    // Single-dash arguments are not looked up, so all but "-" and "-h" are refused as unknown.
    const CommandOption* option = arg.starts_with("--") ? Find(syntax, name) : nullptr;
    if (!option) {
      line.Refuse("unknown option '" + name + "'");
    } else if (option->value.empty() && equals != std::string::npos) {
      line.Refuse(name + " takes no value");
    } else if (option->value.empty()) {
      // A switch is stored with an empty value: Has finds it, and Value gives an empty string, not
      // nullopt.
      line.given_.emplace_back(name, std::string());
    } else if (equals != std::string::npos) {
      line.given_.emplace_back(name, arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like, even "--help", and steps past it so that
      // it is not read again.
      line.given_.emplace_back(name, args[++i]);
    } else {
      line.Refuse(name + " needs a value (" + option->value + ")");
    }
  }
  if (line.request_ != Request::Error && line.operands_.size() > syntax.maxOperands) {
    // Names the first operand too many: with a limit of 1 and operands a, b, c it is b.
    line.Refuse("unexpected argument '" + line.operands_[syntax.maxOperands] + "'");
  }
  return line;
}

bool CommandLine::Has(std::string_view name) const {
  return std::any_of(given_.begin(), given_.end(), [name](const auto& given) { return given.first == name; });
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
  // Walks backwards so that a repeated option's last value wins.
  for (auto it = given_.rbegin(); it != given_.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

void CommandLine::Refuse(std::string reason) {
  // The first fault is the one to tell.
  if (request_ == Request::Error) return;
  request_ = Request::Error;
  error_ = std::move(reason);
}

std::optional<int> CommandLine::Answer(const CommandLineSyntax& syntax, std::FILE* out, std::FILE* err) const {
  switch (request_) {
    case Request::Run:
      return std::nullopt;
    case Request::Help:
      std::fputs(syntax.Help().c_str(), out);
      return 0;
    case Request::Version:
      std::fputs(syntax.VersionLine().c_str(), out);
      return 0;
    case Request::Error:
      break;
  }
  std::fprintf(err, "%s: %s\n%sTry '%s --help' for more information.\n", syntax.program.c_str(), error_.c_str(),
               syntax.Usage().c_str(), syntax.program.c_str());
  return 2;
}

}  // namespace engine
