/*
 * Keeps users, friendships, requests and events in vectors searched from front to back, and tokens
 * in a map. The constructor loads the file once; the methods that change the world alter memory
 * only, so the caller must call Save for a change to outlast the process. Tokens are left out of
 * the file, and a restart ends every login. IssueUserToken creates a user or checks the key before
 * it grants a token, which Find resolves until Revoke removes it.
 */
#include "SocialGraph.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <utility>

#include "KeyDigest.h"
#include "Sha256.h"
#include "platform/device/EntropyHex.h"
#include "platform/serialization/AtomicFile.h"

namespace tambrel_server {
namespace {

// The data file may not fill memory however it grew.
constexpr std::size_t kLargestFile = std::size_t{16} << 20;
constexpr std::size_t kTokenBytes = 32;

std::string NewToken() { return engine::EntropyHex(kTokenBytes); }

// UTC time with a fixed +0000 offset. gmtime_r fills a local struct, unlike gmtime, which shares a
// static one.
std::string NowText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+0000", &utc);
  return text;
}

// Treats a missing key and a value of another type alike, as empty text, so one odd field does not
// make Load throw.
std::string Text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

const std::vector<std::string>& SocialGraph::KnownPermissions() {
  static const std::vector<std::string> known{"public_profile", "email", "user_friends"};
  return known;
}

SocialGraph::SocialGraph(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void SocialGraph::Load() {
  const auto bytes = engine::AtomicFile::Read(file_, kLargestFile);
  // Returning early leaves the members at their defaults, which is the empty world.
  if (!bytes) return;
  const nlohmann::json world = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!world.is_object()) return;
  for (const auto& user : world.value("users", nlohmann::json::array())) {
    // A user without an id could not be found again, so it is skipped. One without a key digest is
    // kept, and the next login sets its key.
    if (user.is_object() && !Text(user, "id").empty()) {
      users_.push_back({Text(user, "id"), Text(user, "name"), Text(user, "salt"), Text(user, "key_digest")});
    }
  }
  for (const auto& pair : world.value("friendships", nlohmann::json::array())) {
    if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
      friendships_.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
  }
  for (const auto& r : world.value("requests", nlohmann::json::array())) {
    if (!r.is_object()) continue;
    Request request{.id = Text(r, "id"), .appId = Text(r, "app_id"), .from = Text(r, "from"), .to = Text(r, "to"),
                    .message = Text(r, "message"), .createdTime = Text(r, "created_time")};
    // Set only when present, so that a request without data stays distinct from one with empty
    // data, also after a save and reload.
    if (r.contains("data") && r["data"].is_string()) request.data = r["data"].get<std::string>();
    requests_.push_back(std::move(request));
  }
  for (const auto& event : world.value("app_events", nlohmann::json::array())) events_.push_back(event);
  if (world.contains("next_request_id") && world["next_request_id"].is_number_integer()) {
    // Keeps the counter at 1 or above, whatever number the file holds.
    nextRequestId_ = std::max(1LL, world["next_request_id"].get<long long>());
  }
}

bool SocialGraph::Save(std::string* error) const {
  // The ordered variant writes keys in the order they are added here, where plain JSON objects
  // would sort them.
  nlohmann::ordered_json world;
  world["users"] = nlohmann::ordered_json::array();
  for (const User& user : users_) {
    world["users"].push_back({{"id", user.id}, {"name", user.name}, {"salt", user.salt}, {"key_digest", user.keyDigest}});
  }
  world["friendships"] = nlohmann::ordered_json::array();
  // Each friendship becomes an array of two ids, the shape Load insists on.
  for (const auto& [a, b] : friendships_) world["friendships"].push_back({a, b});
  world["requests"] = nlohmann::ordered_json::array();
  for (const Request& r : requests_) {
    nlohmann::ordered_json request{{"id", r.id},   {"app_id", r.appId},     {"from", r.from},
                                   {"to", r.to},   {"message", r.message}, {"created_time", r.createdTime}};
    if (r.data) request["data"] = *r.data;
    world["requests"].push_back(std::move(request));
  }
  world["app_events"] = events_;
  // Saved so that ids of deleted requests are not handed out again after a restart.
  world["next_request_id"] = nextRequestId_;
  return engine::AtomicFile::Write(file_, world.dump(2), error);
}

std::string SocialGraph::IssueAppToken(const std::string& appId) {
  std::string token = NewToken();
  tokens_[token] = {.appId = appId};
  return token;
}

std::optional<std::string> SocialGraph::IssueUserToken(const std::string& appId, const std::string& userId,
                                                       const std::string& key, const std::string& name,
                                                       const std::vector<std::string>& permissions) {
  auto user = std::find_if(users_.begin(), users_.end(), [&userId](const User& u) { return u.id == userId; });
  if (user == users_.end()) {
    users_.push_back({userId, name.empty() ? userId : name});
    // Adding to the vector may move its elements, so the iterator from the search is replaced by
    // one to the new last user.
    user = users_.end() - 1;
  }
  // Covers both the user just made and one loaded without a digest: whichever key comes first
  // becomes the account key. After that a different key gets no token.
  if (user->keyDigest.empty()) {
    user->salt = NewSocialSalt();
    user->keyDigest = SocialKeyDigest(user->salt, key);
  } else if (!SameDigest(SocialKeyDigest(user->salt, key), user->keyDigest)) {
    return std::nullopt;
  }
  Token granted{.appId = appId, .userId = userId};
  for (const std::string& permission : permissions) {
    const auto& known = KnownPermissions();
    const bool grantable = std::find(known.begin(), known.end(), permission) != known.end();
    // Unknown permissions and repeats are dropped without failing the login. Asking for email,
    // email and a made-up name grants just email.
    if (grantable && std::find(granted.permissions.begin(), granted.permissions.end(), permission) == granted.permissions.end()) {
      granted.permissions.push_back(permission);
    }
  }
  std::string token = NewToken();
  tokens_[token] = std::move(granted);
  return token;
}

// The pointer leads into the map. Issuing other tokens leaves it valid, but revoking this one
// makes it dangle, so it should not be kept across calls.
const SocialGraph::Token* SocialGraph::Find(const std::string& token) const {
  const auto found = tokens_.find(token);
  return found != tokens_.end() ? &found->second : nullptr;
}

void SocialGraph::Revoke(const std::string& token) { tokens_.erase(token); }

// Returns a copy, salt and key digest included, so later changes to the user list do not affect
// it.
std::optional<SocialGraph::User> SocialGraph::FindUser(const std::string& id) const {
  const auto found = std::find_if(users_.begin(), users_.end(), [&id](const User& user) { return user.id == id; });
  if (found == users_.end()) return std::nullopt;
  return *found;
}

std::vector<SocialGraph::User> SocialGraph::FriendsOf(const std::string& id) const {
  std::vector<User> friends;
  for (const auto& [a, b] : friendships_) {
    // A friendship is stored once, in either order, so the friend is whichever side is not the
    // given id.
    const std::string* other = a == id ? &b : b == id ? &a : nullptr;
    if (!other) continue;
    // A friend id without a user record is left out, so this list can be shorter than the
    // friendships AreFriends confirms.
    if (auto user = FindUser(*other)) friends.push_back(std::move(*user));
  }
  return friends;
}

bool SocialGraph::AreFriends(const std::string& a, const std::string& b) const {
  return std::any_of(friendships_.begin(), friendships_.end(),
                     [&](const auto& pair) { return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a); });
}

std::vector<SocialGraph::Request> SocialGraph::RequestsTo(const std::string& userId, const std::string& appId) const {
  std::vector<Request> out;
  for (const Request& request : requests_) {
    // Requests are separated by app: a user sees only those sent through the app asked about,
    // oldest first.
    if (request.to == userId && request.appId == appId) out.push_back(request);
  }
  return out;
}

std::string SocialGraph::AddRequest(Request request) {
  // Overwrites whatever id and time the caller filled in; the other fields are stored as given.
  request.id = std::to_string(nextRequestId_++);
  request.createdTime = NowText();
  requests_.push_back(std::move(request));
  // Read from the stored element, because the parameter has been moved from.
  return requests_.back().id;
}

SocialGraph::Removal SocialGraph::RemoveRequest(const std::string& id, const std::string& userId) {
  const auto found = std::find_if(requests_.begin(), requests_.end(), [&id](const Request& r) { return r.id == id; });
  if (found == requests_.end()) return Removal::NotFound;
  // Only the recipient may delete a request; its sender gets NotRecipient too, unless they are the
  // same user.
  if (found->to != userId) return Removal::NotRecipient;
  requests_.erase(found);
  return Removal::Deleted;
}

void SocialGraph::AddEvent(nlohmann::json event) {
  events_.push_back(std::move(event));
  // Drops the oldest from the front. Load does not trim, so a file with 620 events shrinks at the
  // first addition, when 121 of 621 go.
  if (events_.size() > kEventsKept) events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(kEventsKept));
}

}  // namespace tambrel_server
