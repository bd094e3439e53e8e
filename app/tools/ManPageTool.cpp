// Writes the manual pages of the game's programs, made from the same option tables as their
// --help: tambrel-man-pages OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServerOptions.h"
#include "SimOptions.h"
#include "platform/cli/ManPage.h"
#ifdef TAMBREL_MAN_PAGE_OF_THE_GAME
#include "GameOptions.h"
#endif

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: tambrel-man-pages OUTDIR\n");
    return 2;
  }
  // The game's own page joins only in builds that define the macro, which also guards the include
  // of its options.
  std::vector<engine::CommandLineSyntax> syntaxes = {SimOptions::Syntax(), tambrel_server::ServerOptions::Syntax()};
#ifdef TAMBREL_MAN_PAGE_OF_THE_GAME
  syntaxes.push_back(GameOptions::Syntax());
#endif
  const std::filesystem::path folder = argv[1];
  for (const engine::CommandLineSyntax& syntax : syntaxes) {
    // The name is program and section, so "tambrel-sim" in section 6 becomes "tambrel-sim.6". The
    // folder is not created here; a missing one fails at the check below.
    const std::filesystem::path path = folder / (syntax.program + '.' + std::to_string(syntax.manSection));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::ManPage::Render(syntax, "Tambrel");
    // Closing first lets the check see errors from the last buffered write.
    out.close();
    if (!out) {
      std::fprintf(stderr, "tambrel-man-pages: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
