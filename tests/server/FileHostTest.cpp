/*
 * Tests static file serving, both through a running loopback server and by asking FileHost
 * directly. The fixture lays out a temporary folder with a served root, a secret beside it and
 * links inside the root that lead out. Requests then check content types, missing files, the
 * optional browser page and attempts to leave the root. The last test skips the server and
 * resolves the names in the packaged common document against the packaged pictures.
 */
#include "FileHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "LoopbackMakerServer.h"
#include "support/TestSupport.h"

namespace {

using testing_support::WriteText;

using tambrel_server::FileHost;
using tambrel_server::MakerServer;

constexpr const char* kSecret = "the maker's private key";

/// The path of an address after its host, without the leading "/".
// The file host's own path of a link to the server's "/files/" route.
std::string PathOf(const std::string& url) {
  constexpr std::string_view kRoute = "/files/";
  // An address ending in "/files/main/ads/a.jpg" gives "main/ads/a.jpg". One without the route
  // gives an empty string.
  const auto at = url.find(kRoute);
  return at == std::string::npos ? "" : url.substr(at + kRoute.size());
}

class FileHostTest : public ::testing::Test {
 protected:
  // The secret lies one level above the root, so a single ".." reaches it. The link "up" points to
  // the folder that holds the root itself, which makes the secret reachable without any dot step
  // in the path.
  void SetUp() override {
    WriteText(root() / "main" / "ads" / "skyferry_ad.jpg", "\xFF\xD8 picture");
    WriteText(root() / "allicons" / "tramtown_I.png", "\x89PNG icon");
    std::filesystem::create_directories(root() / "empty");
    WriteText(dir.path() / "secret.txt", kSecret);
    std::filesystem::create_symlink(dir.path() / "secret.txt", root() / "leak.txt");
    std::filesystem::create_directory_symlink(dir.path(), root() / "up");
  }
  std::filesystem::path root() const { return dir.path() / "files"; }
  // The page folder is left unset here; the test that needs one fills it in.
  MakerServer::Settings Settings() const {
    return {.data = dir.path() / "data", .config = dir.path() / "config", .files = root()};
  }

  testing_support::TempDir dir;
};

TEST_F(FileHostTest, ServesFilesUnderTheRootWithTheirContentType) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  auto client = server.client();

  const auto picture = client.Get("/files/main/ads/skyferry_ad.jpg");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->body, "\xFF\xD8 picture");
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/jpeg");

  const auto icon = client.Get("/files/allicons/tramtown_I.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->status, 200);
  EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");

  // An absent file, an existing folder and the root itself all answer 404, so no folder listing is
  // given out. Paths that try to leave the root get 403 instead.
  for (const char* missing : {"/files/allicons/nothing.png", "/files/empty", "/files/"}) {
    const auto answer = client.Get(missing);
    ASSERT_TRUE(answer) << missing;
    EXPECT_EQ(answer->status, 404) << missing;
  }
}

TEST_F(FileHostTest, TheBrowserPageIsServedUnderPlayWithTypesBrowsersNeed) {
  const std::filesystem::path page = dir.path() / "page";
  WriteText(page / "tambrel.html", "<!doctype html>");
  WriteText(page / "tambrel.js", "var Module;");
  WriteText(page / "tambrel.wasm", "\0asm");
  MakerServer::Settings settings = Settings();
  settings.page = page;
  LoopbackMakerServer server(settings);
  ASSERT_TRUE(server.ready()) << server.loadError();
  auto client = server.client();

  // Browsers compile WebAssembly while it streams in only when it arrives as application/wasm, so
  // the exact type matters.
  const struct {
    const char* path;
    const char* type;
  } files[] = {{"/play/tambrel.html", "text/html"},
               {"/play/tambrel.js", "text/javascript"},
               {"/play/tambrel.wasm", "application/wasm"}};
  for (const auto& file : files) {
    const auto answer = client.Get(file.path);
    ASSERT_TRUE(answer) << file.path;
    EXPECT_EQ(answer->status, 200) << file.path;
    EXPECT_EQ(answer->get_header_value("Content-Type"), file.type) << file.path;
  }
  // The redirect is not followed by this client, so the 302 and its target can be checked
  // themselves.
  const auto folder = client.Get("/play/");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->status, 302);
  EXPECT_EQ(folder->get_header_value("Location"), "/play/tambrel.html");
  // The page folder sits beside secret.txt, so this path would reach it if the dot step were
  // honoured. Any status but 200 will do.
  const auto outside = client.Get("/play/../secret.txt");
  ASSERT_TRUE(outside);
  EXPECT_NE(outside->status, 200);

  // Without a page folder nothing is served there.
  LoopbackMakerServer bare(Settings());
  ASSERT_TRUE(bare.ready()) << bare.loadError();
  const auto none = bare.client().Get("/play/tambrel.html");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 404);
}

TEST_F(FileHostTest, NothingOutsideTheRootIsServed) {
  LoopbackMakerServer server(Settings());
  ASSERT_TRUE(server.ready()) << server.loadError();
  auto client = server.client();

  // The encoded forms matter because "%2e" decodes to "." and "%2f" to "/", so a check made before
  // decoding would miss them. In "/files//etc/passwd" the part after the route is "/etc/passwd",
  // and joining an absolute path to a std::filesystem path discards the root on the left.
  const char* escapes[] = {
      "/files/../secret.txt",
      "/files/main/../../secret.txt",
      "/files/%2e%2e/secret.txt",
      "/files/main/%2E%2E/%2E%2E/secret.txt",
      "/files/..%2fsecret.txt",
      "/files/%2Fetc%2Fpasswd",
      "/files//etc/passwd",
      "/files/main/./ads/skyferry_ad.jpg",  // dot steps are refused outright, even harmless ones
      "/files/main\\..\\..\\secret.txt",
      "/files/leak.txt",        // a link to a file outside
      "/files/up/secret.txt",   // a link to a folder outside
  };
  for (const char* path : escapes) {
    const auto answer = client.Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 403) << path;
    // The error body is searched too, since a refusal could still carry the file's text.
    EXPECT_EQ(answer->body.find(kSecret), std::string::npos) << path;
  }
}

TEST(FileHostPackaged, EveryPictureTheDefaultCommonDocumentNamesIsPackaged) {
  const auto assets = testing_support::AssetsDir();
  std::ifstream in(assets / "config" / "CommonData.txt");
  const auto common = nlohmann::json::parse(in);
  const FileHost host(assets / "server-files");

  struct Wanted {
    std::string path;
    std::string magic;
  };
  std::vector<Wanted> wanted;
  for (const char* link : {"Landscape_Link", "Portrait_Link"}) {
    wanted.push_back({PathOf(common["MenuAd"]["KorvaneAd"][link].get<std::string>()), "\xFF\xD8\xFF"});
  }
  // Names are appended to this folder with no separator, so the document's folderLocation has to
  // end in "/".
  const std::string folder = PathOf(common["MiniMoreGames"]["folderLocation"].get<std::string>());
  for (const auto& package : common["MiniMoreGames"]["miniGamesPkg"]) {
    const std::string id = package.get<std::string>();
    // Keeps what follows the last dot: "com.korvane.tramtown" gives "tramtown", and so
    // tramtown.jpg, tramtown_L.jpg and tramtown_I.png. An id with no dot is kept whole, because
    // npos + 1 wraps to 0.
    const std::string name = id.substr(id.rfind('.') + 1);
    wanted.push_back({folder + name + ".jpg", "\xFF\xD8\xFF"});
    wanted.push_back({folder + name + "_L.jpg", "\xFF\xD8\xFF"});
    wanted.push_back({folder + name + "_I.png", "\x89PNG\r\n\x1A\n"});
  }

  for (const Wanted& w : wanted) {
    std::filesystem::path file;
    ASSERT_EQ(host.Resolve(w.path, &file), FileHost::Lookup::Found) << w.path;
    std::ifstream picture(file, std::ios::binary);
    // Sized to the expected signature, 3 bytes for JPEG and 8 for PNG. It starts as zeros, so a
    // file shorter than its signature compares unequal instead of passing.
    std::string head(w.magic.size(), '\0');
    picture.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, w.magic) << w.path;
  }
}

}  // namespace
