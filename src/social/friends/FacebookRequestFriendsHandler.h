#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "social/friends/GraphRecords.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

/// The friends page: logs in with the social network, reads the player's app requests,
/// groups them by sender, deletes the unmarked ones on the network, reads the friends who play
/// the game, and sends invites and asks for help.
class FacebookRequestFriendsHandler : public engine::Component {
 public:
  /// Every app request this page sends carries it.
  static constexpr const char* kMessage = "Come play this great game!";
  static constexpr const char* kAskMark = "ask";
  static constexpr const char* kGiveMark = "give";

  /// The page made last and not yet destroyed; null when there is none.
  static inline FacebookRequestFriendsHandler* Instance = nullptr;
  /// The friend list has been read.
  static inline engine::Signal<const ::FacebookFriends&> OnFacebookFriendsLoaded;

  engine::GameObject* m_FacebookLoginButton = nullptr;
  /// The invite button, shown once logged in.
  engine::GameObject* m_FacebookRequestButton = nullptr;
  /// Selects or clears every friend row.
  engine::Toggle* SelectAll = nullptr;
  engine::Button* AskSelectedButton = nullptr;

  /// The last request list read.
  ::AppRequests AppRequests;
  /// The last friend list read.
  ::FacebookFriends FacebookFriends;
  /// Requests by sender id, kept for the page's whole life.
  std::map<std::string, AppRequestsAskGet> AppRequestsByFriend;
  /// Ids of the checked friend rows, in checking order.
  std::vector<std::string> selectedFriends;

  void LoginButton();
  /// Invites friends through the network's own friend picker.
  void SendGameRequestToFriends();
  /// Asks the checked friends for help; with none checked, the network's picker chooses.
  void AskSelected();
  void GetAllAppRequests();
  void DivideAppRequestByFriend();
  void deleteEmptyRequests();
  void DeleteEmptyRequests(const std::string& userId);
  /// Deletes the request on the network; the outcome is not used.
  void DeleteRequest(const std::string& id);
  void GetGameAuthenticatedAllFriends();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnAuthenticated();
  void OnAuthenticateFailed();
  void OnSelectAllChanged(bool isOn);

  engine::ScopedConnection authenticated_;
  engine::ScopedConnection authenticateFailed_;
  engine::ScopedConnection loadName_;
  engine::ScopedConnection selectAll_;
};
