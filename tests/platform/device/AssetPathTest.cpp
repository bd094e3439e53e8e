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
  EXPECT_EQ(path, std::filesystem::canonical(testing_support::AssetsDir() / "config/BaseData.txt"));
}

}  // namespace
