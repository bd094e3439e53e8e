/*
 * Answers a small social-network API over HTTP from one graph of users, friendships, requests and
 * events. The Mount functions register handlers that share one State through a shared_ptr, so the
 * graph lives as long as a handler holds it. Outside the two token routes a request passes through
 * Authorised, which takes the lock, looks up the bearer token and only then runs the handler, so
 * handlers use graph and token without locking. Logins, requests and events change the graph in
 * memory first, and success is answered only once SaveOrFail has stored it.
 */
#include "SocialStandIn.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AvatarPicture.h"
#include "SocialGraph.h"
#include "StandInHttp.h"

namespace tambrel_server {
namespace {

// One constant feeds both the reported height and width and the drawing of the picture, so the two
// cannot drift apart.
constexpr int kPictureSide = 128;
constexpr const char* kApplicationCategory = "Games";
// User ids become parts of addresses (pictures); they stay plain words.
constexpr std::size_t kMaxIdLength = 64;

// The mutex guards graph. httplib runs handlers on several worker threads at once, so a handler
// must hold it for as long as it uses the graph or anything the graph hands out by pointer.
struct State {
  explicit State(const std::filesystem::path& dataDir) : graph(dataDir / "graph.json") {}
  std::mutex mutex;
  SocialGraph graph;
};

// The HTTP status is repeated inside the body as code. The function returns void so that handlers
// can write return Fail(...) and leave at once.
void Fail(httplib::Response& response, int status, const std::string& message) {
  AnswerJson(response, status, {{"error", {{"message", message}, {"type", "OAuthException"}, {"code", status}}}});
}

// An id the graph does not know still gives an object, with an empty name, so callers need not
// check first.
nlohmann::json UserJson(const SocialGraph& graph, const std::string& id) {
  const auto user = graph.FindUser(id);
  return {{"name", user ? user->name : std::string()}, {"id", id}};
}

// The app id serves as the application's name too. The users' names are looked up at the time of
// the call, so a listed request shows the names the graph holds now.
nlohmann::json RequestJson(const SocialGraph& graph, const SocialGraph::Request& request) {
  nlohmann::json out{{"application", {{"id", request.appId}, {"name", request.appId}, {"category", kApplicationCategory}, {"link", ""}}},
                     {"created_time", request.createdTime},
                     {"from", UserJson(graph, request.from)},
                     {"to", UserJson(graph, request.to)},
                     {"id", request.id},
                     {"message", request.message}};
  // The member is left out altogether when the request carries no data, so a client can tell that
  // from an empty string.
  if (request.data) out["data"] = *request.data;
  return out;
}

bool Granted(const SocialGraph::Token& token, const std::string& permission) {
  return std::find(token.permissions.begin(), token.permissions.end(), permission) != token.permissions.end();
}

// Stores the graph; when that fails the answer is a 500 and false is returned.
bool SaveOrFail(SocialGraph& graph, httplib::Response& response) {
  std::string error;
  // After false the response is already filled in, so the caller must not write another answer.
  if (graph.Save(&error)) return true;
  Fail(response, 500, "the graph could not be stored: " + error);
  return false;
}

/// Runs handle under the lock with the caller's token, or answers 401; with needsUser, an app
/// token is refused too.
template <typename Handle>
httplib::Server::Handler Authorised(std::shared_ptr<State> state, bool needsUser, Handle handle) {
  // The handler keeps its own share of state and a copy of handle. The lambda is not mutable, so
  // handle must be callable as const.
  return [state = std::move(state), needsUser, handle](const httplib::Request& request, httplib::Response& response) {
    // Held until handle returns, so no other request can drop the token meanwhile. handle must not
    // lock the mutex again, as std::mutex is not recursive.
    std::lock_guard lock(state->mutex);
    const SocialGraph::Token* token = state->graph.Find(BearerToken(request));
    // An app token is one with an empty userId. The null check comes first, so an unknown token
    // never reaches the userId read.
    if (!token || (needsUser && token->userId.empty())) {
      Fail(response, 401, "An active access token must be used");
      return;
    }
    handle(state->graph, *token, request, response);
  };
}

void MountTokens(httplib::Server& http, const std::shared_ptr<State>& state) {
  http.Post("/social/oauth/app_token", [state](const httplib::Request& request, httplib::Response& response) {
    // A body that BodyObject turns down becomes {}, so it meets the same checks as an object
    // without members.
    const nlohmann::json body = BodyObject(request).value_or(nlohmann::json::object());
    const std::string appId = TextMember(body, "app_id");
    if (appId.empty() || !PlainId(appId, kMaxIdLength)) return Fail(response, 400, "app_id is required");
    std::lock_guard lock(state->mutex);
    AnswerJson(response, 200, {{"access_token", state->graph.IssueAppToken(appId)}, {"token_type", "app"}});
  });
  http.Post("/social/oauth/login", [state](const httplib::Request& request, httplib::Response& response) {
    const nlohmann::json body = BodyObject(request).value_or(nlohmann::json::object());
    const std::string appId = TextMember(body, "app_id");
    const std::string userId = TextMember(body, "user_id");
    const std::string key = TextMember(body, "user_key");
    if (appId.empty() || !PlainId(appId, kMaxIdLength) || !PlainId(userId, kMaxIdLength) || key.empty()) {
      return Fail(response, 400, "app_id, a plain user_id and user_key are required");
    }
    std::vector<std::string> asked;
    // A missing list counts as empty, and entries that are not strings are skipped:
    // ["user_friends", 5] asks for user_friends alone.
    for (const auto& permission : body.value("permissions", nlohmann::json::array())) {
      if (permission.is_string()) asked.push_back(permission.get<std::string>());
    }
    // Covers issuing, storing and reading the token back, so no other request can change the graph
    // between these steps. The checks above need no lock.
    std::lock_guard lock(state->mutex);
    const auto token = state->graph.IssueUserToken(appId, userId, key, TextMember(body, "name"), asked);
    if (!token) return Fail(response, 401, "Wrong account key");
    if (!SaveOrFail(state->graph, response)) return;
    // The permissions come from the stored token rather than from asked, so the client sees what
    // the token really holds. The lookup is not checked for null because the token was issued
    // under this same lock.
    AnswerJson(response, 200, {{"access_token", *token}, {"user_id", userId}, {"permissions", state->graph.Find(*token)->permissions}});
  });
  // App tokens may log out too. The handler leaves its token parameter unnamed, since that
  // reference must not be relied on once Revoke has run; the token's text is read from the request
  // again instead.
  http.Post("/social/oauth/logout", Authorised(state, false, [](SocialGraph& graph, const SocialGraph::Token&,
                                                                      const httplib::Request& request, httplib::Response& response) {
              graph.Revoke(BearerToken(request));
              AnswerJson(response, 200, {{"success", true}});
            }));
}

void MountProfile(httplib::Server& http, const std::shared_ptr<State>& state) {
  // Routes are regular expressions, so the closing "/?" accepts the path with or without a final
  // slash.
  http.Get("/social/me/?", Authorised(state, true, [](SocialGraph& graph, const SocialGraph::Token& token, const httplib::Request&,
                                                     httplib::Response& response) {
             AnswerJson(response, 200, UserJson(graph, token.userId));
           }));
  http.Get("/social/me/permissions/?", Authorised(state, true, [](SocialGraph&, const SocialGraph::Token& token,
                                                                 const httplib::Request&, httplib::Response& response) {
             nlohmann::json data = nlohmann::json::array();
             // Only permissions the token holds are listed, so the status is the same for each.
             for (const std::string& permission : token.permissions) data.push_back({{"permission", permission}, {"status", "granted"}});
             AnswerJson(response, 200, {{"data", data}});
           }));
  // Gives the picture's address, not its bytes. The client fetches those from the PNG route below,
  // which wants a user token as well.
  http.Get(R"(/social/([A-Za-z0-9_.-]+)/picture/?)",
           Authorised(state, true, [](SocialGraph& graph, const SocialGraph::Token& token, const httplib::Request& request,
                                      httplib::Response& response) {
             // "me" stands for the token's own user: with a token for "ann", asking for "me" or
             // for "ann" gives the same answer.
             const std::string id = request.matches[1] == "me" ? token.userId : std::string(request.matches[1]);
             if (!graph.FindUser(id)) return Fail(response, 404, "Unknown user");
             // Taken from the request, so the picture's address carries the same host name and
             // port by which the client reached the server.
             const std::string host = request.get_header_value("Host");
             AnswerJson(response, 200,
                    {{"data", {{"height", kPictureSide}, {"width", kPictureSide}, {"is_silhouette", false},
                               {"url", "http://" + host + "/social/pictures/" + id + ".png"}}}});
           }));
  // An id may hold dots itself. The greedy group gives back only the last ".png", so "a.b.png"
  // yields the id "a.b".
  http.Get(R"(/social/pictures/([A-Za-z0-9_.-]+)\.png)",
           Authorised(state, true, [](SocialGraph& graph, const SocialGraph::Token&, const httplib::Request& request,
                                      httplib::Response& response) {
             const std::string id = request.matches[1];
             if (!graph.FindUser(id)) return Fail(response, 404, "Unknown user");
             response.set_content(AvatarPicture(id, kPictureSide), "image/png");
           }));
  http.Get("/social/me/friends/?", Authorised(state, true, [](SocialGraph& graph, const SocialGraph::Token& token,
                                                             const httplib::Request&, httplib::Response& response) {
             // The permission belongs to the token, not the user, so the same player may see
             // friends through one login and get 403 through another.
             if (!Granted(token, "user_friends")) return Fail(response, 403, "user_friends was not granted");
             nlohmann::json data = nlohmann::json::array();
             for (const auto& user : graph.FriendsOf(token.userId)) data.push_back({{"name", user.name}, {"id", user.id}});
             AnswerJson(response, 200, {{"data", data}});
           }));
}

// Recipients of a new request: the ones named, who must all be friends, or every friend when
// none is named (the stand-in's friend picker).
bool Recipients(const SocialGraph& graph, const SocialGraph::Token& token, const nlohmann::json& body,
                std::vector<std::string>& to, std::string& why) {
  // A missing "to" means every friend, and an array is checked entry by entry. Any other type,
  // such as "to": "ann", matches neither branch and ends as "no recipients".
  if (!body.contains("to")) {
    for (const auto& user : graph.FriendsOf(token.userId)) to.push_back(user.id);
  } else if (body["to"].is_array()) {
    for (const auto& id : body["to"]) {
      // The type test comes first because get<std::string>() throws on other types. One bad entry
      // refuses the whole list; to may by then hold earlier entries, so it must not be used after
      // false.
      if (!id.is_string() || !graph.AreFriends(token.userId, id.get<std::string>())) {
        why = "requests go to friends only";
        return false;
      }
      to.push_back(id.get<std::string>());
    }
  }
  // An empty array and a player without friends both end here, so true means at least one
  // recipient.
  if (to.empty()) why = "no recipients";
  return !to.empty();
}

void MountRequests(httplib::Server& http, const std::shared_ptr<State>& state) {
  http.Get("/social/me/apprequests/?", Authorised(state, true, [](SocialGraph& graph, const SocialGraph::Token& token,
                                                                 const httplib::Request&, httplib::Response& response) {
             nlohmann::json data = nlohmann::json::array();
             for (const auto& request : graph.RequestsTo(token.userId, token.appId)) data.push_back(RequestJson(graph, request));
             AnswerJson(response, 200, {{"data", data}});
           }));
  http.Post("/social/me/apprequests/?", Authorised(state, true, [](SocialGraph& graph, const SocialGraph::Token& token,
                                                                  const httplib::Request& request, httplib::Response& response) {
              const nlohmann::json body = BodyObject(request).value_or(nlohmann::json::object());
              std::vector<std::string> to;
              std::string why;
              // All recipients are settled before the first AddRequest, so a refused list leaves
              // no requests behind for the entries ahead of the bad one.
              if (!Recipients(graph, token, body, to, why)) return Fail(response, 400, why);
              std::optional<std::string> mark;
              // A missing or non-string value leaves mark empty, and RequestJson then omits the
              // member.
              if (body.contains("data") && body["data"].is_string()) mark = body["data"].get<std::string>();
              std::string first;
              for (const std::string& recipient : to) {
                const std::string id = graph.AddRequest({.appId = token.appId, .from = token.userId, .to = recipient,
                                                         .message = TextMember(body, "message"), .data = mark});
                // The answer carries only the first id, beside all recipients: if sending to [a,
                // b] creates requests 7 and 8, "request" is 7.
                if (first.empty()) first = id;
              }
              // One save after the loop covers the whole batch.
              if (SaveOrFail(graph, response)) AnswerJson(response, 200, {{"request", first}, {"to", to}});
            }));
  // Shared by the DELETE route and the POST override below, so both follow the same rules. Both
  // patterns must capture the request id in their first group. RemoveRequest decides from the
  // caller's id, and the switch turns its verdict into an answer, storing the graph only after a
  // deletion.
  auto remove = [](SocialGraph& graph, const SocialGraph::Token& token, const httplib::Request& request,
                   httplib::Response& response) {
    switch (graph.RemoveRequest(request.matches[1], token.userId)) {
      case SocialGraph::Removal::NotFound:
        return Fail(response, 404, "Unknown request");
      case SocialGraph::Removal::NotRecipient:
        return Fail(response, 403, "Only the recipient may delete a request");
      case SocialGraph::Removal::Deleted:
        if (SaveOrFail(graph, response)) AnswerJson(response, 200, {{"success", true}});
        return;
    }
  };
  http.Delete(R"(/social/([0-9]+)/?)", Authorised(state, true, remove));
  // Clients without a DELETE verb send a POST that says so.
  http.Post(R"(/social/([0-9]+)/?)", Authorised(state, true, [remove](SocialGraph& graph, const SocialGraph::Token& token,
                                                                      const httplib::Request& request, httplib::Response& response) {
              // The value must be exactly "DELETE"; any other POST to this path leaves the graph
              // untouched.
              if (request.get_header_value("X-HTTP-Method-Override") != "DELETE") return Fail(response, 405, "Unsupported method");
              remove(graph, token, request, response);
            }));
}

void MountEvents(httplib::Server& http, const std::shared_ptr<State>& state) {
  // App tokens are accepted here as well; user_id is then recorded as an empty string.
  http.Post(R"(/social/([A-Za-z0-9_.-]+)/activities/?)",
            Authorised(state, false, [](SocialGraph& graph, const SocialGraph::Token& token, const httplib::Request& request,
                                        httplib::Response& response) {
              // The app named in the path must be the token's own, so one app cannot record events
              // under another's id.
              if (token.appId != request.matches[1]) return Fail(response, 403, "The token belongs to another app");
              const nlohmann::json body = BodyObject(request).value_or(nlohmann::json::object());
              const std::string event = TextMember(body, "event");
              if (event.empty()) return Fail(response, 400, "event is required");
              // A value that is not a number is recorded as 0.0, and an integer such as 3 as 3.0.
              const nlohmann::json& valueToSum = Member(body, "value_to_sum");
              graph.AddEvent({{"app_id", token.appId},
                              {"user_id", token.userId},
                              {"event", event},
                              {"value_to_sum", valueToSum.is_number() ? valueToSum.get<double>() : 0.0},
                              {"parameters", body.value("parameters", nlohmann::json::object())}});
              if (SaveOrFail(graph, response)) AnswerJson(response, 200, {{"success", true}});
            }));
}

}  // namespace

void MountSocialStandIn(httplib::Server& http, const std::filesystem::path& dataDir) {
  // Constructing State sets up the graph from its file before any route exists that could ask for
  // it.
  auto state = std::make_shared<State>(dataDir);
  MountTokens(http, state);
  MountProfile(http, state);
  MountRequests(http, state);
  MountEvents(http, state);
}

}  // namespace tambrel_server
