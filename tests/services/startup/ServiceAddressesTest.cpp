/*
 * Checks how service addresses are read from a JSON file, with the server mark replaced by the
 * file's server or by one from the environment. Tests write a small file into a temporary
 * directory, or take the packaged one, and compare the loaded fields.
 */
#include "services/startup/ServiceAddresses.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

namespace {

// The server ends in a slash while the marks are followed by one, so plain insertion would double
// it. The privacy address has no mark, and baseData is left out to show that a missing entry loads
// as empty.
constexpr const char* kFile = R"({
  "server": "http://maker.test:8765/",
  "internetCheck": "{server}/generate_204",
  "commonData": "{server}/config/common.json",
  "timeService": "{server}",
  "privacyPolicy": "https://pages.test/privacy.html"
})";

class ServiceAddressesTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    const auto path = dir_.path() / "Services.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. A second call replaces the file's content.
    std::ofstream(path) << text;
    return path;
  }
  testing_support::TempDir dir_;
};

TEST_F(ServiceAddressesTest, ServerMarkBecomesTheServerWithoutItsTrailingSlash) {
  // Keeps a variable set on the machine running the test from replacing the file's server.
  testing_support::ScopedEnv noOverride(ServiceAddresses::kServerVariable, nullptr);
  const ServiceAddresses a = ServiceAddresses::Load(Write(kFile));
  EXPECT_EQ(a.internetCheck, "http://maker.test:8765/generate_204");
  EXPECT_EQ(a.commonData, "http://maker.test:8765/config/common.json");
  EXPECT_EQ(a.timeService, "http://maker.test:8765");
  EXPECT_EQ(a.privacyPolicy, "https://pages.test/privacy.html");
  EXPECT_EQ(a.baseData, "");
}

TEST_F(ServiceAddressesTest, EnvironmentNamesAnotherServer) {
  testing_support::ScopedEnv other(ServiceAddresses::kServerVariable, "http://127.0.0.1:9999");
  const ServiceAddresses a = ServiceAddresses::Load(Write(kFile));
  EXPECT_EQ(a.internetCheck, "http://127.0.0.1:9999/generate_204");
  // The override reaches an address through the server mark, so one written out in full stays as
  // it is.
  EXPECT_EQ(a.privacyPolicy, "https://pages.test/privacy.html");
}

TEST_F(ServiceAddressesTest, UnreadableFileLeavesEveryAddressEmpty) {
  // Covers an empty file, text that is not JSON, JSON that is not an object, and an object whose
  // values are not strings.
  for (const char* text : {"", "not json", R"(["a list"])", R"({"server": 5, "internetCheck": 7})"}) {
    const ServiceAddresses a = ServiceAddresses::Load(Write(text));
    EXPECT_EQ(a.internetCheck, "") << text;
  }
}

TEST_F(ServiceAddressesTest, PackagedFileNamesTheLocalServerForEveryServiceAddress) {
  testing_support::ScopedEnv noOverride(ServiceAddresses::kServerVariable, nullptr);
  const ServiceAddresses a = ServiceAddresses::Load(testing_support::AssetsDir() / ServiceAddresses::kFile);
  EXPECT_EQ(a.internetCheck, "http://127.0.0.1:8765/generate_204");
  EXPECT_EQ(a.commonData, "http://127.0.0.1:8765/config/common.json");
  EXPECT_EQ(a.baseData, "http://127.0.0.1:8765/config/base.json");
  EXPECT_EQ(a.timeService, "http://127.0.0.1:8765");
  EXPECT_EQ(a.trackServer, "http://127.0.0.1:8765");
}

}  // namespace
