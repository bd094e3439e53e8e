// tambrel-default-config: writes the default common and base documents, the ones the maker's
// server starts from and the game ships as its packaged fallback copies.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "services/config/ServerDataHandler.h"
#include "services/config/ServerDefaults.h"

namespace {

namespace fs = std::filesystem;

// The two %s are filled by PrintUsage, the common name first and the base name second, so the text
// and that call must change together.
constexpr const char* kUsage =
    "usage: tambrel-default-config FOLDER\n"
    "Writes the default configuration documents %s.txt and %s.txt into FOLDER\n"
    "(made when missing), replacing files of those names.\n";

void PrintUsage(std::FILE* to) {
  std::fprintf(to, kUsage, ServerDataHandler::kPackagedCommonDataName, ServerDataHandler::kPackagedBaseDataName);
}

// Replaces the file in one step, so a reader never sees half a document.
bool WriteFile(const fs::path& path, const std::string& text) {
  // The temporary file lies beside its target, "x.txt.tmp" for "x.txt", because a rename replaces
  // a file in one step only within one file system.
  const fs::path temporary = path.string() + ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Pushes buffered text out now, so that a full disk shows in the check that follows.
    out.flush();
    if (!out) {
      std::fprintf(stderr, "tambrel-default-config: cannot write %s\n", temporary.c_str());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    std::fprintf(stderr, "tambrel-default-config: cannot replace %s: %s\n", path.c_str(), ec.message().c_str());
    // Reuses ec, which is why the message is printed first.
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
    PrintUsage(stdout);
    return 0;
  }
  // A folder whose name starts with a dash has to be given as "./-name".
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    PrintUsage(stderr);
    return 2;
  }

  const fs::path folder = argv[1];
  std::error_code ec;
  // A folder that already exists is no error here.
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    std::fprintf(stderr, "tambrel-default-config: %s is not a folder that can be written to%s%s\n", folder.c_str(),
                 ec ? ": " : "", ec ? ec.message().c_str() : "");
    return 1;
  }

  const ServerDocuments documents = DefaultServerDocuments();
  const fs::path common = folder / (std::string(ServerDataHandler::kPackagedCommonDataName) + ".txt");
  const fs::path base = folder / (std::string(ServerDataHandler::kPackagedBaseDataName) + ".txt");
  // The common document goes first; if the base one then fails, the new common one stays in place.
  if (!WriteFile(common, documents.common) || !WriteFile(base, documents.base)) return 1;
  std::printf("%s\n%s\n", common.c_str(), base.c_str());
  return 0;
}
