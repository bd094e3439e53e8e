/*
 * Tests the server's small fixed routes: the connectivity probe, the time query and the two
 * configuration documents. Each test starts a loopback server on settings that point into a
 * temporary folder, checks that it is ready and compares the answers over HTTP. The documents are
 * written to the config folder under their file names and fetched under different route names. The
 * last test swaps in the packaged config folder.
 */
#include "MakerServer.h"

#include <gtest/gtest.h>

#include <string>

#include "LoopbackMakerServer.h"
#include "support/TestSupport.h"

namespace {

using testing_support::WriteText;
using testing_support::ReadText;

using tambrel_server::MakerServer;

class MakerServerTest : public ::testing::Test {
 protected:
  MakerServer::Settings Settings() const {
    // The fixed time replaces the clock, so the time query has one exact answer to compare with.
    return {.data = dir.path() / "data",
            .config = dir.path() / "config",
            .files = dir.path() / "files",
            .fixedTime = "31-12-2026#23:59:59"};
  }

  testing_support::TempDir dir;
};

TEST_F(MakerServerTest, ConnectivityProbeAnswers204WithNoBody) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  const auto answer = server.client().Get("/generate_204");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 204);
  EXPECT_TRUE(answer->body.empty());
}

TEST_F(MakerServerTest, TimeQueryAnswersTheFixedTime) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  const auto answer = server.client().Get("/time.php");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "31-12-2026#23:59:59");
}

TEST_F(MakerServerTest, ConfigurationDocumentsAreServedFromTheirFolder) {
  const std::string common = R"({"MoreGames": "com.korvane.harbourcrane"})";
  const std::string base = R"({"MenuAds": [0, 2], "exitPageAdType": 5})";
  WriteText(dir.path() / "config" / "CommonData.txt", common);
  WriteText(dir.path() / "config" / "BaseData.txt", base);
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  auto client = server.client();

  // CommonData.txt is fetched as common.json and BaseData.txt as base.json. The type must be JSON
  // although the files end in .txt.
  for (const auto& [path, body] : {std::pair{"/config/common.json", common}, std::pair{"/config/base.json", base}}) {
    const auto answer = client.Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 200) << path;
    EXPECT_EQ(answer->body, body) << path;
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json") << path;
  }

  // An edit shows at the next request, without a restart.
  WriteText(dir.path() / "config" / "BaseData.txt", R"({"exitPageAdType": 1})");
  // Asked of the same running server, so a copy of the document kept from the first request would
  // fail here.
  const auto edited = client.Get("/config/base.json");
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->body, R"({"exitPageAdType": 1})");
}

TEST_F(MakerServerTest, MissingOrBrokenDocumentIsNotServedAsADocument) {
  // The text stops after a comma with its brace still open, so it is not valid JSON. The server is
  // expected to start all the same; the fault shows only when the document is requested.
  WriteText(dir.path() / "config" / "BaseData.txt", R"({"MenuAds": [0, 2],)");
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  auto client = server.client();

  const auto missing = client.Get("/config/common.json");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  const auto broken = client.Get("/config/base.json");
  ASSERT_TRUE(broken);
  // A broken document answers 500 and an absent one 404, so the two cases can be told apart from
  // outside.
  EXPECT_EQ(broken->status, 500);
}

TEST_F(MakerServerTest, PackagedDocumentsAreServedAsTheyAre) {
  const auto assets = testing_support::AssetsDir();
  auto settings = Settings();
  // Only the config folder changes. The data folder stays in the temporary directory, away from
  // the packaged assets.
  settings.config = assets / "config";
  LoopbackMakerServer server(std::move(settings));
  ASSERT_TRUE(server.ready()) << server.loadError();
  auto client = server.client();

  const auto common = client.Get("/config/common.json");
  const auto base = client.Get("/config/base.json");
  // Both answers are checked before either is dereferenced, because a failed request holds no
  // response.
  ASSERT_TRUE(common && base);
  // Compared as whole text, so parsing and writing the document out again with other spacing or
  // key order would fail.
  EXPECT_EQ(common->body, ReadText(assets / "config" / "CommonData.txt"));
  EXPECT_EQ(base->body, ReadText(assets / "config" / "BaseData.txt"));
}

}  // namespace
