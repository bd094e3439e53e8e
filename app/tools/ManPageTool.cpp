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
  std::vector<engine::CommandLineSpec> specs = {SimOptions::Spec(), tambrel_server::ServerOptions::Spec()};
#ifdef TAMBREL_MAN_PAGE_OF_THE_GAME
  specs.push_back(GameOptions::Spec());
#endif
  const std::filesystem::path folder = argv[1];
  for (const engine::CommandLineSpec& spec : specs) {
    const std::filesystem::path path = folder / (spec.program + '.' + std::to_string(spec.manSection));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::ManPage::Render(spec, "Tambrel");
    out.close();
    if (!out) {
      std::fprintf(stderr, "tambrel-man-pages: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
