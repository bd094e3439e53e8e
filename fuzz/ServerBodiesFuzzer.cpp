// The request bodies of the maker's server and its two stand-ins, sent over loopback to the
// real routes behind the server's own guards (body caps, time-outs). The first byte picks the route, the rest is the body. Any answer of 500 or
// more is a finding: a body, however bad, is refused with a 4xx (a thrown exception in a
// handler comes back as 500).
#include "FuzzInput.h"
#include "GuardedHttpServer.h"
#include "MakerServer.h"
#include "playgames/PlayGamesStandIn.h"
#include "social/SocialStandIn.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kApp = "fuzz-app";

struct Route {
  const char* path;
  const char* contentType;
  /// Which session token goes with it: none, the play-games one, the social user's or app's.
  enum class Token { None, PlayGames, SocialUser, SocialApp } token;
};

const Route kRoutes[] = {
    {"/collect", "application/json", Route::Token::None},
    {"/playgames/v1/signin", "application/json", Route::Token::None},
    {"/playgames/v1/leaderboards/CgkIq4mT1cAVEAIQCA/scores", "application/json", Route::Token::PlayGames},
    {"/playgames/v1/achievements/CgkIq4mT1cAVEAIQAQ/progress", "application/json", Route::Token::PlayGames},
    {"/playgames/v1/achievements/CgkIq4mT1cAVEAIQAQ/increment", "application/json", Route::Token::PlayGames},
    {"/playgames/v1/savedgames/GameName?baseRevision=0&savedAt=1", "application/octet-stream", Route::Token::PlayGames},
    {"/social/oauth/app_token", "application/json", Route::Token::None},
    {"/social/oauth/login", "application/json", Route::Token::None},
    {"/social/me/apprequests", "application/json", Route::Token::SocialUser},
    {"/social/fuzz-app/activities", "application/json", Route::Token::SocialApp},
};

class Servers {
 public:
  Servers() {
    // Under TMPDIR, which scripts/fuzz.sh points into its own folder and clears.
    std::string folder = (std::filesystem::temp_directory_path() / "tambrel-fuzz-server-XXXXXX").string();
    if (!::mkdtemp(folder.data())) fuzz::Broken();
    data_ = folder;
    maker_ = std::make_unique<tambrel_server::MakerServer>(tambrel_server::MakerServer::Settings{
        .data = data_ / "maker",
        .config = std::filesystem::path(TAMBREL_ASSET_DIR) / "config",
        .files = std::filesystem::path(TAMBREL_ASSET_DIR) / "server-files",
        .fixedTime = "01-01-2024#00:00:00"});
    std::string error;
    if (!maker_->Load(&error)) fuzz::Broken();
    maker_->Mount(http_);
    // Without it every small request waits for a delayed acknowledgement.
    http_.set_tcp_nodelay(true);
    tambrel_server::MountSocialStandIn(http_, data_ / "social");
    tambrel_server::MountPlayGamesStandIn(http_, data_ / "playgames");
    port_ = http_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) fuzz::Broken();
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
    client_->set_read_timeout(10, 0);
    SignIn();
  }

  /// Sends body to the route; the status, or 0 when nothing came back.
  int Send(const Route& route, const std::string& body) {
    httplib::Headers headers;
    if (const std::string& token = TokenFor(route.token); !token.empty()) {
      headers.emplace("Authorization", "Bearer " + token);
    }
    const auto answer = client_->Post(route.path, headers, body, route.contentType);
    return answer ? answer->status : 0;
  }

 private:
  const std::string& TokenFor(Route::Token token) const {
    static const std::string none;
    switch (token) {
      case Route::Token::PlayGames: return playGamesToken_;
      case Route::Token::SocialUser: return socialUserToken_;
      case Route::Token::SocialApp: return socialAppToken_;
      case Route::Token::None: break;
    }
    return none;
  }

  std::string TokenIn(const char* path, const nlohmann::json& body, const char* key) {
    const auto answer = client_->Post(path, body.dump(), "application/json");
    if (!answer || answer->status != 200) fuzz::Broken();
    return nlohmann::json::parse(answer->body).at(key).get<std::string>();
  }

  void SignIn() {
    playGamesToken_ = TokenIn("/playgames/v1/signin",
                              {{"playerId", "fuzzer"}, {"key", "fuzzer-key-0123456789"}, {"displayName", "Fuzzer"}},
                              "token");
    socialAppToken_ = TokenIn("/social/oauth/app_token", {{"app_id", kApp}}, "access_token");
    socialUserToken_ = TokenIn("/social/oauth/login",
                               {{"app_id", kApp},
                                {"user_id", "fuzzer"},
                                {"user_key", "fuzzer-key-0123456789"},
                                {"permissions", {"public_profile", "user_friends"}}},
                               "access_token");
  }

  std::filesystem::path data_;
  std::unique_ptr<tambrel_server::MakerServer> maker_;
  tambrel_server::GuardedHttpServer http_;
  std::thread thread_;
  int port_ = 0;
  std::unique_ptr<httplib::Client> client_;
  std::string playGamesToken_;
  std::string socialAppToken_;
  std::string socialUserToken_;
};

Servers& TheServers() {
  // Never destroyed: the serving thread runs until the fuzzer's process ends.
  static Servers* servers = new Servers;
  return *servers;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  TheServers();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Route& route = kRoutes[data[0] % std::size(kRoutes)];
  const int status = TheServers().Send(route, std::string(fuzz::Text(data + 1, size - 1)));
  if (status == 0 || status >= 500) fuzz::Broken();
  return 0;
}
