#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tambrel_server {

/// The social stand-in's world: users, friendships, app requests and app events, kept in one
/// JSON file, and the tokens of this server run (in memory only). Not locked: the caller
/// serialises access.
class SocialGraph {
 public:
  struct Token {
    std::string appId;
    /// Empty for an app token.
    std::string userId;
    std::vector<std::string> permissions;
  };
  struct User {
    std::string id;
    std::string name;
    std::string salt;
    /// SocialKeyDigest of salt and the account key; empty until the first login sets the key.
    std::string keyDigest;
  };
  struct Request {
    std::string id;
    std::string appId;
    std::string from;
    std::string to;
    std::string message;
    /// The mark; absent when the sender gave none.
    std::optional<std::string> data;
    std::string createdTime;
  };
  enum class Removal { Deleted, NotFound, NotRecipient };

  /// Most app events kept; older ones give way.
  static constexpr std::size_t kEventsKept = 500;
  /// The read permissions the stand-in grants.
  static const std::vector<std::string>& KnownPermissions();

  /// Reads file when it exists; a missing or unreadable file starts an empty world.
  explicit SocialGraph(std::filesystem::path file);

  std::string IssueAppToken(const std::string& appId);
  /// A login of userId with its account key: an unknown user is made (named name, else by the
  /// id) and a user without a key takes this one. Only the known permissions asked for are
  /// granted. Nothing when the key is not the user's.
  std::optional<std::string> IssueUserToken(const std::string& appId, const std::string& userId, const std::string& key,
                                            const std::string& name, const std::vector<std::string>& permissions);
  const Token* Find(const std::string& token) const;
  void Revoke(const std::string& token);

  std::optional<User> FindUser(const std::string& id) const;
  std::vector<User> FriendsOf(const std::string& id) const;
  bool AreFriends(const std::string& a, const std::string& b) const;

  std::vector<Request> RequestsTo(const std::string& userId, const std::string& appId) const;
  /// Adds one request from sender to recipient; its id.
  std::string AddRequest(Request request);
  Removal RemoveRequest(const std::string& id, const std::string& userId);

  void AddEvent(nlohmann::json event);

  /// Writes the world to its file; false (with why) when it could not.
  bool Save(std::string* error = nullptr) const;

 private:
  void Load();

  std::filesystem::path file_;
  std::vector<User> users_;
  std::vector<std::pair<std::string, std::string>> friendships_;
  std::vector<Request> requests_;
  std::vector<nlohmann::json> events_;
  long long nextRequestId_ = 1;
  std::map<std::string, Token> tokens_;
};

}  // namespace tambrel_server
