/*
 * Checks how the asset folder is chosen: from the environment variable when set, otherwise by
 * where the program lies. Temporary folders stand in for installations, and ScopedEnv fixes the
 * variable for the length of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScopedEnv.h"
#include "platform/device/AssetPath.h"
#include "support/TestSupport.h"

namespace {

using testing_support::ScopedEnv;

TEST(AssetPath, TheEnvironmentVariableWinsEvenForAMissingFile) {
  testing_support::TempDir assets;
  ScopedEnv env("TAMBREL_ASSETS", assets.path().string());
  EXPECT_EQ(engine::AssetPath("config/BaseData.txt"), assets.path() / "config/BaseData.txt");
}

TEST(AssetPath, WithoutTheVariableTheCheckoutsAssetsAreFound) {
  ScopedEnv env("TAMBREL_ASSETS", std::nullopt);
  const auto path = engine::AssetPath("config/BaseData.txt");
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  // The expected path is canonical, with links and dot segments resolved, so the returned one has
  // to be in that form too.
  EXPECT_EQ(path, std::filesystem::canonical(testing_support::AssetsDir() / "config/BaseData.txt"));
}

// The temporary folders lie outside the build tree, as an installed program does.
TEST(AssetPath, AnInstalledProgramReadsTheDataInstalledBesideIt) {
  testing_support::TempDir prefix;
  const auto bin = prefix.path() / "bin";
  // Normalised as text, without reading the disk, because the folder does not exist yet.
  const auto data = (bin / engine::kInstalledAssetsFromProgram).lexically_normal();
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(data);
  EXPECT_EQ(engine::AssetFolderFor(bin), data);
}

TEST(AssetPath, AProgramOutsideTheBuildTreeNeverReadsTheCheckout) {
  testing_support::TempDir prefix;
  const auto bin = prefix.path() / "bin";
  std::filesystem::create_directories(bin);
  const auto folder = engine::AssetFolderFor(bin);
  EXPECT_EQ(folder, (bin / engine::kInstalledAssetsFromProgram).lexically_normal());
  // The install location is returned even though nothing is there.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
