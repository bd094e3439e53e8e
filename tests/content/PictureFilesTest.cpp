#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/device/AssetPath.h"

namespace {

// Every picture the game names ("sprites/….png") is a packaged file: a missing one would draw
// as a bare colour and log an error each time it is shown.
TEST(PictureFiles, EveryPictureNamedInTheSourcesIsPackaged) {
  static const std::regex picture(R"re("(sprites/[^"]+\.png)")re");
  int named = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TAMBREL_SOURCE_DIR)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), picture), end; it != end; ++it) {
      ++named;
      const std::string path = engine::AssetPath((*it)[1].str());
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << (*it)[1] << " named in " << entry.path();
    }
  }
  EXPECT_GT(named, 0);
}

}  // namespace
