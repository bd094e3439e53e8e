#pragma once

#include <string>
#include <string_view>

#include "platform/cli/CommandLineSyntax.h"

namespace engine {

/// A program's manual page in the man macros of roff, made from the same table as its --help.
class ManPage {
 public:
  /// `manual` names the collection in the page's header ("Tambrel").
  static std::string Render(const CommandLineSyntax& syntax, std::string_view manual);
  /// Text made safe for roff: backslashes and dashes escaped, and a line that would start with
  /// a control character ('.' or '\'') protected.
  static std::string Escape(std::string_view text);
};

}  // namespace engine
