#include "social/SocialStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/social/LocalSocialSdk.h"
#include "platform/web/Web.h"
#include "services/hub/PluginManager.h"
#include "social/KeyDigest.h"
#include "social/friends/FacebookFriendsHandler.h"
#include "social/friends/FacebookRequestFriendsHandler.h"
#include "social/friends/UserItem.h"
#include "social/login/FacebookHandler_Korvane.h"
#include "social/login/LoginHandler.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

namespace {

using engine::GraphMethod;
using engine::LocalSocialSdk;
using engine::SocialResult;

/// The stand-in alone on 127.0.0.1, serving until destroyed.
class LoopbackStandIn : public testing_support::LoopbackServer {
 public:
  // The routes are mounted before Start(), so no request can arrive ahead of its route.
  explicit LoopbackStandIn(const std::filesystem::path& dataDir) {
    tambrel_server::MountSocialStandIn(http(), dataDir);
    Start();
  }

  // Clients take this as their serverUrl and append graph paths to it; tests with a bare HTTP
  // client write the "/social" prefix out themselves.
  std::string graphRoot() const { return url("/social"); }
};

/// Ann is friends with Bob and Cem; Dan knows nobody. The game's local client of each player
/// runs in one engine with the web system.
class SocialStandIn : public ::testing::Test {
 protected:
  SocialStandIn() {
    engine::Debug::SetEcho(false);
    std::filesystem::create_directories(dir_.path() / "social");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the server below is given the directory.
    std::ofstream(dir_.path() / "social" / "graph.json") << R"({
      "users": [{"id": "ann", "name": "Ann"}, {"id": "bob", "name": "Bob"}, {"id": "cem", "name": "Cem"},
                {"id": "dan", "name": "Dan"}],
      "friendships": [["ann", "bob"], ["cem", "ann"]]
    })";
    steps_.engine().AddSystem<engine::Web>();
    standIn_ = std::make_unique<LoopbackStandIn>(dir_.path() / "social");
  }
  // The echo switch is process-wide, so it is put back for the tests that run after this one.
  ~SocialStandIn() override { engine::Debug::SetEcho(true); }

  /// The local client of this player, initialised and logged in with these permissions.
  LocalSocialSdk& Client(const LocalSocialSdk::Options& options) { return steps_.engine().AddSystem<LocalSocialSdk>(options); }

  // Uses the key "<id>-key" for each player, so a second client for the same id presents the key
  // the account already holds. It waits for the callbacks but doesn't check that the login
  // succeeded; tests that depend on it assert IsLoggedIn(). The checks are EXPECT because ASSERT
  // can't be used in a function that returns a value. The engine keeps the client, and the caller
  // gets a reference.
  LocalSocialSdk& Player(const std::string& id,
                         const std::vector<std::string>& permissions = {"public_profile", "email", "user_friends"}) {
    LocalSocialSdk& sdk = Client({.serverUrl = standIn_->graphRoot(), .userId = id, .userKey = id + "-key"});
    bool done = false;
    sdk.Init("tambrel", [&] { done = true; });
    EXPECT_TRUE(Until([&] { return done; }));
    // One flag serves both waits; without this reset the second wait would be satisfied by Init's
    // callback and the login might still be running.
    done = false;
    sdk.LogInWithReadPermissions(permissions, [&] { done = true; });
    EXPECT_TRUE(Until([&] { return done; }));
    return sdk;
  }

  // Turns the callback into a plain return value by stepping frames until it has run. The callback
  // writes into a local, so the wait has to stay inside this function. A request that gets no
  // answer fails the test here and also returns the error "no answer", which no caller mistakes
  // for success.
  SocialResult Graph(LocalSocialSdk& sdk, const std::string& path, GraphMethod method = GraphMethod::Get) {
    std::optional<SocialResult> answer;
    sdk.GraphRequest(path, method, [&](const SocialResult& result) { answer = result; });
    EXPECT_TRUE(Until([&] { return answer.has_value(); })) << path;
    return answer.value_or(SocialResult{.error = "no answer"});
  }

  // Same pattern as Graph(), for sending an app request: the result's error is empty on success,
  // and its raw text holds the JSON answer.
  SocialResult Send(LocalSocialSdk& sdk, const engine::AppRequestDef& request) {
    std::optional<SocialResult> answer;
    sdk.AppRequest(request, [&](const SocialResult& result) { answer = result; });
    EXPECT_TRUE(Until([&] { return answer.has_value(); }));
    return answer.value_or(SocialResult{.error = "no answer"});
  }

  // Callbacks are delivered while frames are stepped, so a test that waits in any other way would
  // never see its answer. Returns whether the condition was met.
  bool Until(const std::function<bool()>& done) { return steps_.FramesUntil(done); }

  // The last argument turns exceptions off: text that isn't JSON gives a discarded value instead
  // of throwing out of the test.
  static nlohmann::json Json(const SocialResult& result) { return nlohmann::json::parse(result.rawResult, nullptr, false); }

  // Reads the file anew on each call, so it shows what the server has saved by now and can be
  // polled inside Until().
  nlohmann::json StoredGraph() const {
    std::ifstream file(dir_.path() / "social" / "graph.json");
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }

  const LoopbackStandIn& standIn() const { return *standIn_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  // Members are destroyed in reverse order: the server goes first, then the engine with its
  // clients, and the directory they worked in goes last.
  testing_support::TempDir dir_;
  testing_support::SteppedEngine steps_;
  std::unique_ptr<LoopbackStandIn> standIn_;
};

// Follows one request through its whole life: Bob sends it, Ann lists it, Bob fails to delete it
// and Ann succeeds. Both players are clients in the same engine, told apart by the account each
// logged in with.
TEST_F(SocialStandIn, AnAskTravelsFromFriendToFriendAndOnlyItsRecipientDeletesIt) {
  ASSERT_TRUE(standIn().bound());
  LocalSocialSdk& bob = Player("bob");
  LocalSocialSdk& ann = Player("ann");
  ASSERT_TRUE(bob.IsLoggedIn() && ann.IsLoggedIn());

  const SocialResult sent = Send(bob, {.message = "Come play this great game!", .to = std::vector<std::string>{"ann"}, .data = "ask"});
  ASSERT_EQ(sent.error, "");

  const nlohmann::json requests = Json(Graph(ann, "/me/apprequests/"));
  ASSERT_EQ(requests["data"].size(), 1u);
  const nlohmann::json& ask = requests["data"][0];
  EXPECT_EQ(ask["data"], "ask");
  // A braced list of string-first pairs becomes a JSON object, so this demands exactly the members
  // name and id, and no others.
  EXPECT_EQ(ask["from"], (nlohmann::json{{"name", "Bob"}, {"id", "bob"}}));
  EXPECT_EQ(ask["to"]["id"], "ann");
  EXPECT_EQ(ask["message"], "Come play this great game!");
  EXPECT_EQ(ask["application"]["id"], "tambrel");
  // The id alone serves as the graph path for the deletions below, without a leading slash.
  const std::string id = ask["id"];

  // The sender may not take back what the recipient holds.
  const SocialResult stolen = Graph(bob, id, GraphMethod::Delete);
  EXPECT_EQ(stolen.error, "Only the recipient may delete a request");
  // An error text alone wouldn't prove the request survived, so the stored copy is counted as
  // well.
  EXPECT_EQ(StoredGraph()["requests"].size(), 1u);

  EXPECT_EQ(Graph(ann, id, GraphMethod::Delete).error, "");
  EXPECT_TRUE(Json(Graph(ann, "/me/apprequests/"))["data"].empty());
  // empty() holds for an empty array and for an absent member alike, so either way of storing "no
  // requests" passes.
  EXPECT_TRUE(StoredGraph()["requests"].empty());
}

// Covers the three ways of choosing recipients: a named stranger is refused, an omitted list means
// all friends, and an omitted list from a player with no friends is an error.
TEST_F(SocialStandIn, RequestsGoToFriendsOnlyAndWithoutRecipientsToEveryFriend) {
  LocalSocialSdk& ann = Player("ann");

  EXPECT_EQ(Send(ann, {.message = "m", .to = std::vector<std::string>{"dan"}, .data = "ask"}).error, "requests go to friends only");
  const nlohmann::json invite = Json(Send(ann, {.message = "m"}));
  // Friendship counts in both directions. The seed has ["ann", "bob"] but ["cem", "ann"], and both
  // Bob and Cem are reached.
  EXPECT_EQ(invite["to"], (nlohmann::json{"bob", "cem"}));

  // Cem logs in only after the request was sent, so it must have been kept for a player who had no
  // client yet.
  LocalSocialSdk& cem = Player("cem");
  const nlohmann::json requests = Json(Graph(cem, "/me/apprequests/"));
  ASSERT_EQ(requests["data"].size(), 1u);
  // A request sent without data comes back without that member, rather than with an empty or null
  // one. The friends page test relies on this distinction.
  EXPECT_FALSE(requests["data"][0].contains("data"));
  EXPECT_EQ(Send(Player("dan"), {.message = "m"}).error, "no recipients");
}

// The paths are deliberately uneven: with and without a leading slash, with a trailing slash, and
// with queries. All of them have to reach their route.
TEST_F(SocialStandIn, TheProfileFriendsAndPictureAnswerTheGraphPaths) {
  LocalSocialSdk& ann = Player("ann");

  EXPECT_EQ(Json(Graph(ann, "me?fields=name"))["name"], "Ann");
  EXPECT_EQ(Json(Graph(ann, "/me/friends/"))["data"],
            (nlohmann::json{{{"name", "Bob"}, {"id", "bob"}}, {{"name", "Cem"}, {"id", "cem"}}}));
  const nlohmann::json permissions = Json(Graph(ann, "/me/permissions"))["data"];
  ASSERT_EQ(permissions.size(), 3u);
  // Permissions are listed in the order they were asked for, so the last of Player()'s three
  // defaults is at index 2.
  EXPECT_EQ(permissions[2]["permission"], "user_friends");

  // With redirect=false the answer is JSON that names the picture's address, not the picture
  // itself. The bare "g" in the query must be tolerated.
  const nlohmann::json picture = Json(Graph(ann, "/bob/picture?g&width=128&height=128&redirect=false"));
  const std::string url = picture["data"]["url"];
  EXPECT_EQ(url, standIn().graphRoot() + "/pictures/bob.png");
  // An empty text means the download succeeded, so only the optional can tell "finished without
  // error" from "not finished yet".
  std::optional<std::string> downloaded;
  const std::string file = (dir() / "bob.png").string();
  ann.DownloadPicture(url, file, [&](const std::string& error) { downloaded = error; });
  ASSERT_TRUE(Until([&] { return downloaded.has_value(); }));
  EXPECT_EQ(*downloaded, "");
  std::ifstream png(file, std::ios::binary);
  // Zeroed, so a missing or short file compares unequal instead of exposing uninitialised bytes.
  char signature[8] = {};
  png.read(signature, sizeof signature);
  // These eight bytes open every PNG file. The length is passed explicitly on both sides, so the
  // comparison covers all eight whatever they contain.
  EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  EXPECT_EQ(Graph(ann, "/nobody/picture?redirect=false").error, "Unknown user");
}

// The login asks for two permissions. The unknown one is dropped without failing the login, which
// leaves one granted, and since user_friends wasn't among them the friend list is refused with an
// error rather than returned empty.
TEST_F(SocialStandIn, FriendsStayHiddenWithoutTheirPermission) {
  LocalSocialSdk& ann = Player("ann", {"public_profile", "publish_everything"});
  EXPECT_EQ(Graph(ann, "/me/friends/").error, "user_friends was not granted");
  EXPECT_EQ(Json(Graph(ann, "/me/permissions"))["data"].size(), 1u);
}

// Obtains a user token and an app token over plain HTTP, revokes the user token, then tries ten
// routes with three kinds of bad caller, thirty requests in all.
TEST_F(SocialStandIn, EveryRouteButTheTokenRoutesRefusesACallerWithoutALiveToken) {
  httplib::Client client = standIn().client();
  const auto login = client.Post("/social/oauth/login", R"({"app_id":"tambrel","user_id":"ann","user_key":"k","permissions":["user_friends"]})",
                                 "application/json");
  ASSERT_TRUE(login);
  const std::string token = nlohmann::json::parse(login->body)["access_token"];
  const auto app = client.Post("/social/oauth/app_token", R"({"app_id":"tambrel"})", "application/json");
  ASSERT_TRUE(app);
  const std::string appToken = nlohmann::json::parse(app->body)["access_token"];
  const httplib::Headers user{{"Authorization", "Bearer " + token}};
  // Shows that the token works before it is revoked, so the 401 answers below come from the logout
  // and not from a malformed header.
  ASSERT_EQ(client.Get("/social/me/friends", user)->status, 200);
  ASSERT_EQ(client.Post("/social/oauth/logout", user, "", "application/json")->status, 200);

  struct Case {
    const char* method;
    const char* path;
  };
  // No request with the id 1 exists, yet 401 is expected for deleting it: the token is checked
  // before anything is looked up, so a caller without one can't learn what exists.
  const Case cases[] = {{"GET", "/social/me"},           {"GET", "/social/me/permissions"}, {"GET", "/social/me/friends/"},
                        {"GET", "/social/me/apprequests/"}, {"POST", "/social/me/apprequests"}, {"GET", "/social/ann/picture"},
                        {"GET", "/social/pictures/ann.png"}, {"DELETE", "/social/1"},           {"POST", "/social/tambrel/activities"},
                        {"POST", "/social/oauth/logout"}};
  const std::vector<std::pair<const char*, httplib::Headers>> callers{
      {"no token", {}}, {"revoked token", user}, {"made-up token", {{"Authorization", "Bearer 0123"}}}};
  for (const Case& c : cases) {
    for (const auto& [who, headers] : callers) {
      SCOPED_TRACE(std::string(c.method) + " " + c.path + " with " + who);
      const std::string method = c.method;
      const auto answer = method == "GET"    ? client.Get(c.path, headers)
                          : method == "POST" ? client.Post(c.path, headers, "{}", "application/json")
                                             : client.Delete(c.path, headers);
      // The result is null when the exchange itself failed, so it has to be checked before the
      // status is read.
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->status, 401);
    }
  }
  // An app token carries app events, never a player's graph.
  const httplib::Headers appOnly{{"Authorization", "Bearer " + appToken}};
  EXPECT_EQ(client.Get("/social/me", appOnly)->status, 401);
  EXPECT_EQ(client.Post("/social/tambrel/activities", appOnly, R"({"event":"menu_page","value_to_sum":1})", "application/json")->status,
            200);
  // The token is live but was issued for "tambrel", so another app's events are refused with 403,
  // not 401.
  EXPECT_EQ(client.Post("/social/other/activities", appOnly, R"({"event":"menu_page"})", "application/json")->status, 403);
}

// Bodies are outside input: a text member of another type is refused with 400 (a number for
// the event's value counts as none), never answered with a server error.
TEST_F(SocialStandIn, BodiesWithMembersOfAnotherTypeAreRefused) {
  httplib::Client client = standIn().client();
  const auto app = client.Post("/social/oauth/app_token", R"({"app_id":"tambrel"})", "application/json");
  ASSERT_TRUE(app);
  // The explicit get is needed because appending to a string doesn't convert a JSON value
  // implicitly.
  const httplib::Headers appOnly{{"Authorization", "Bearer " + nlohmann::json::parse(app->body)["access_token"].get<std::string>()}};
  struct Case {
    const char* path;
    const char* body;
    int status;
  };
  // Each body is well-formed JSON with just one member of the wrong type, and the token is valid
  // for the activities route, so the status can only come from that member. In the last row the
  // text "lots" is dropped as a value while the event is still accepted.
  const Case cases[] = {
      {"/social/oauth/app_token", R"({"app_id":7})", 400},
      {"/social/oauth/login", R"({"app_id":"tambrel","user_id":["ann"],"user_key":"k"})", 400},
      {"/social/oauth/login", R"({"app_id":"tambrel","user_id":"ann","user_key":true})", 400},
      {"/social/tambrel/activities", R"({"event":{"name":"menu_page"}})", 400},
      {"/social/tambrel/activities", R"({"event":"menu_page","value_to_sum":"lots"})", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.body);
    const auto answer = client.Post(c.path, appOnly, c.body, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
  }
}

// First pins the digest function to fixed results, because digests already stored stop matching
// their keys if it changes. Then checks what a real login leaves on disk.
TEST_F(SocialStandIn, AccountKeysAreKeptOnlyAsSaltedDigests) {
  struct Case {
    const char* key;
    const char* digest;
  };
  const Case known[] = {{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"}};
  for (const Case& c : known) EXPECT_EQ(tambrel_server::SocialKeyDigest("", c.key), c.digest) << c.key;

  ASSERT_TRUE(Player("ann").IsLoggedIn());
  // Ann is the first user in the seeded graph.
  const nlohmann::json ann = StoredGraph()["users"][0];
  // The salt is stored beside the digest, so the expected value can be computed again from it and
  // the key that Player() sent.
  EXPECT_EQ(ann["key_digest"], tambrel_server::SocialKeyDigest(ann["salt"], "ann-key"));
  std::ifstream file(dir() / "social" / "graph.json");
  std::stringstream text;
  text << file.rdbuf();
  // Searches the raw text instead of one member, so the key is found wherever in the file it might
  // have been written.
  EXPECT_EQ(text.str().find("ann-key"), std::string::npos);
}

// Logging an event takes no callback, so the only sign that it arrived is the stored file, which
// is polled.
TEST_F(SocialStandIn, AppEventsFromTheGameAreKeptWithTheirParameter) {
  LocalSocialSdk& ann = Player("ann");
  ann.ActivateApp();
  // Until the first event is stored, a missing app_events member reads as null with size 0, so
  // polling it is harmless. Waiting here also fixes the order: the second event can't overtake the
  // first, and the indices below hold.
  ASSERT_TRUE(Until([&] { return StoredGraph()["app_events"].size() >= 1; }));
  ann.LogAppEvent("LC_page_L_", 1.0, {{"LC_page_L_", 5}});
  ASSERT_TRUE(Until([&] { return StoredGraph()["app_events"].size() >= 2; }));

  const nlohmann::json events = StoredGraph()["app_events"];
  EXPECT_EQ(events[0]["event"], "activate_app");
  EXPECT_EQ(events[1]["event"], "LC_page_L_");
  EXPECT_EQ(events[1]["user_id"], "ann");
  EXPECT_EQ(events[1]["parameters"], (nlohmann::json{{"LC_page_L_", 5}}));
}

// Login must always call back, even when it can't succeed, and a later graph request must end in
// an error instead of hanging.
TEST_F(SocialStandIn, AClientWithoutAnAccountOrServerStaysLoggedOut) {
  struct Case {
    const char* name;
    LocalSocialSdk::Options options;
  };
  const Case cases[] = {{"no account", {.serverUrl = standIn().graphRoot()}},
                        {"no key", {.serverUrl = standIn().graphRoot(), .userId = "ann"}},
                        {"wrong key", {.serverUrl = standIn().graphRoot(), .userId = "bob", .userKey = "guess"}},
                        {"no server", {.userId = "ann", .userKey = "ann-key"}}};
  // Bob's first login gives his account its key. Without it, the "wrong key" case would be the
  // first login and its key would be accepted.
  ASSERT_TRUE(Player("bob").IsLoggedIn());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalSocialSdk& sdk = Client(c.options);
    bool done = false;
    sdk.LogInWithReadPermissions({"public_profile"}, [&] { done = true; });
    Until([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(sdk.IsLoggedIn());
    std::optional<SocialResult> answer;
    sdk.GraphRequest("/me", GraphMethod::Get, [&](const SocialResult& result) { answer = result; });
    // The callback must not run inside the call, even for a refusal that needs no server; it comes
    // with a later frame, so callers can finish their own work first.
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(Until([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->error, "not logged in");
  }
}

// Runs the game's own components against the server: Ann logs in, her page lists her friends and
// Bob's waiting ask, and pressing Send on his row answers it.
TEST_F(SocialStandIn, TheGamesFriendsPageAnswersAnAskOnTheStandIn) {
  // Settings, the data path and the current sdk are process-wide. The store is in memory and the
  // path is the temporary directory, so nothing from the test reaches real settings.
  auto store = engine::SettingsStore::OpenInMemory();
  engine::Settings::Use(store.get());
  engine::Device::SetPersistentDataPath(dir().string());
  LocalSocialSdk& bob = Player("bob");
  // Bob leaves two requests for Ann, one marked "ask" and one without data. The page has to treat
  // them differently.
  ASSERT_EQ(Send(bob, {.message = "m", .to = std::vector<std::string>{"ann"}, .data = "ask"}).error, "");
  ASSERT_EQ(Send(bob, {.message = "m", .to = std::vector<std::string>{"ann"}}).error, "");
  // Made with Client() and not Player(), because the game's handlers must do the initialising and
  // the login themselves.
  LocalSocialSdk& ann = Client({.serverUrl = standIn().graphRoot(), .userId = "ann", .userKey = "ann-key"});
  engine::SocialSdk::Use(&ann);

  engine::GameObject* services = engine::GameObject::Create("PluginManager");
  PluginManager* hub = services->AddComponent<PluginManager>();
  services->AddComponent<FacebookHandler_Korvane>()->appId = "tambrel";
  services->AddComponent<LoginHandler>();
  engine::GameObject* pageObject = engine::GameObject::Create("FriendsPage");
  auto* page = pageObject->AddComponent<FacebookRequestFriendsHandler>();
  auto* list = pageObject->AddComponent<FacebookFriendsHandler>();
  list->Content = engine::GameObject::Create("Content", &pageObject->transform())->AddComponent<engine::RectTransform>();
  list->ItemTemplate = {"Row", [](engine::GameObject& row) {
                          row.AddComponent<engine::RectTransform>();
                          auto* item = row.AddComponent<UserItem>();
                          item->Name = engine::GameObject::Create("Name", &row.transform())->AddComponent<engine::Text>();
                          item->SendButton = engine::GameObject::Create("Send", &row.transform())->AddComponent<engine::Button>();
                          // Rows start with the button off, so finding it on later proves that the
                          // page enabled it for Bob.
                          item->SendButton->SetInteractable(false);
                        }};
  Until([] { return true; });
  hub->isInternetAvailable = true;
  // Start-up initialises the network before any page can log in.
  FacebookHandler_Korvane::Instance->Initialize();
  ASSERT_TRUE(Until([] { return FacebookHandler_Korvane::Instance->isInitialized; }));

  LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
  // The name comes with an answer of its own, in no set order with the friend list's.
  ASSERT_TRUE(Until([&] {
    // Two rows are Bob and Cem. The request count falls from two to one because the one without
    // data is cleared, while the ask stays until it is answered.
    return list->Content->transform().childCount() == 2 && StoredGraph()["requests"].size() == 1 &&
           !FacebookHandler_Korvane::Instance->userName.empty();
  }));
  EXPECT_EQ(StoredGraph()["requests"][0]["data"], "ask");
  // The request without data is gone from the server, but the page still remembers it under its
  // sender.
  EXPECT_EQ(page->AppRequestsByFriend["bob"].empty.size(), 1u);
  EXPECT_EQ(FacebookHandler_Korvane::Instance->userName, "Ann");

  auto* bobRow = list->Content->transform().GetChild(0)->gameObject().GetComponent<UserItem>();
  ASSERT_EQ(bobRow->userID, "bob");
  ASSERT_TRUE(bobRow->SendButton->interactable());
  // Answering swaps Bob's ask for a "give" to Bob. The count is one both before and after, so the
  // wait also has to look at the recipient.
  bobRow->Send();
  ASSERT_TRUE(Until([&] { return !bobRow->SendButton->interactable() && StoredGraph()["requests"].size() == 1 &&
                                 StoredGraph()["requests"][0]["to"] == "bob"; }));
  EXPECT_EQ(StoredGraph()["requests"][0]["data"], "give");
  // The picture is fetched by a request of its own, so it is awaited separately; the field holds a
  // path on disk.
  ASSERT_TRUE(Until([&] { return !bobRow->PlayerProfilePic.empty(); }));
  EXPECT_TRUE(std::filesystem::exists(bobRow->PlayerProfilePic));

  // The components go first and frames are stepped after them, before the sdk and the settings
  // they use are withdrawn.
  engine::Destroy(services);
  engine::Destroy(pageObject);
  Until([] { return true; });
  engine::SocialSdk::Use(nullptr);
  engine::Settings::Use(nullptr);
}

}  // namespace
