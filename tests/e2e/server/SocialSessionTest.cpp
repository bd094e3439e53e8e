// Friend requests between two devices, each logged in as its own account, through the social
// stand-in of a running tambrel-server.

#include <httplib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ServerSession.h"

namespace server_session {
namespace {

// Velora has no start-up advert: start-up goes straight on to the login page.
constexpr int kNoStartupAdvert = 1;

/// The requests the stand-in keeps, as "from>to:mark" ("-" for none).
std::vector<std::string> StoredRequests(const Json& graph) {
  std::vector<std::string> out;
  for (const Json& r : graph["requests"]) {
    out.push_back(r["from"].get<std::string>() + ">" + r["to"].get<std::string>() + ":" + r.value("data", "-"));
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// Logs in on the stand-in as user and deletes request id: the status of the deletion.
int DeleteAs(int port, const std::string& user, const std::string& key, const std::string& id) {
  httplib::Client client("127.0.0.1", port);
  const Json login{{"app_id", "com.korvane.tambrel"}, {"user_id", user}, {"user_key", key}, {"permissions", {"public_profile"}}};
  const auto token = client.Post("/social/oauth/login", login.dump(), "application/json");
  if (!token || token->status != 200) return -1;
  const httplib::Headers auth{{"Authorization", "Bearer " + Json::parse(token->body)["access_token"].get<std::string>()}};
  const auto deleted = client.Delete("/social/" + id, auth);
  return deleted ? deleted->status : -1;
}

class Friends : public ServerSession {
 protected:
  /// Ann and Bob, friends on the social network.
  void WriteFriends() {
    testing_support::WriteText(serverData() / "social" / "graph.json",
                               R"({"users": [{"id": "ann", "name": "Ann"}, {"id": "bob", "name": "Bob"}],
                                   "friendships": [["ann", "bob"]]})");
  }
};

TEST_F(Friends, AnAskFromOneDeviceIsAnsweredOnTheOtherAndOnlyItsRecipientDeletesIt) {
  SetStartupAdverts({kNoStartupAdvert});
  WriteFriends();
  StartServer();

  const DeviceRun ask = Play("friends_ask.script", "ann");
  ASSERT_EQ(ask.status, 0) << ask.log;
  EXPECT_TRUE(ask.errors().empty()) << ask.last()["errors"];
  EXPECT_EQ(StoredRequests(StandInFile("social/graph.json")), (std::vector<std::string>{"ann>bob:-", "ann>bob:ask"}));

  // The sender cannot take her ask back: only Bob may delete it.
  const Json graph = StandInFile("social/graph.json");
  for (const Json& request : graph["requests"]) {
    EXPECT_EQ(DeleteAs(port(), "ann", "ann-secret-key", request["id"]), 403);
  }

  const DeviceRun give = Play("friends_give.script", "bob");
  ASSERT_EQ(give.status, 0) << give.log;
  EXPECT_TRUE(give.errors().empty()) << give.last()["errors"];
  // Reading his requests deleted the invitation; giving deleted the ask it answered.
  EXPECT_EQ(StoredRequests(StandInFile("social/graph.json")), (std::vector<std::string>{"bob>ann:give"}));

  const DeviceRun accept = Play("friends_accept.script", "ann");
  ASSERT_EQ(accept.status, 0) << accept.log;
  EXPECT_TRUE(accept.errors().empty()) << accept.last()["errors"];
  EXPECT_TRUE(StoredRequests(StandInFile("social/graph.json")).empty());
}

// The pictures of the service pages are taken on this path (scripts/online-screenshots.sh):
// headless, their scripts must still reach every page.
TEST_F(Friends, TheOnlinePicturesScriptsReachEveryPage) {
  SetStartupAdverts({kNoStartupAdvert});
  WriteFriends();
  StartServer();
  const std::string pictures = TAMBREL_SCREENSHOT_DIR;
  const DeviceRun bob = Play(pictures + "/online-friend.script", "bob");
  ASSERT_EQ(bob.status, 0) << bob.log;
  const DeviceRun ann = Play(pictures + "/online.script", "ann");
  ASSERT_EQ(ann.status, 0) << ann.log;
}

}  // namespace
}  // namespace server_session
