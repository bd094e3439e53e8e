/*
 * Drives the friends page as a chain of network calls: a login signal starts the reading of app
 * requests, which are grouped by sender, the unmarked ones are deleted, and then the friend list
 * is read and announced by a signal. The order matters because the list's rows look up
 * AppRequestsByFriend while they are built, so it has to be filled before the friends are
 * announced. The rows also keep selectedFriends up to date, from which AskSelected takes its
 * recipients.
 */
#include "social/friends/FacebookRequestFriendsHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/social/SocialSdk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "services/hub/PluginManager.h"
#include "social/friends/FacebookFriendsHandler.h"
#include "social/friends/UserItem.h"
#include "social/login/LiveComponent.h"
#include "social/login/LoginHandler.h"

namespace {

using engine::SocialSdk;

void LogIn() {
  if (LoginHandler::Instance) LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
}

}  // namespace

void FacebookRequestFriendsHandler::Awake() { Instance = this; }

void FacebookRequestFriendsHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FacebookRequestFriendsHandler::OnEnable() {
  authenticated_ = LoginHandler::Authenticated.Connect([this] { OnAuthenticated(); });
  authenticateFailed_ = LoginHandler::AuthenticateFailed.Connect([this] { OnAuthenticateFailed(); });
  loadName_ = LoginHandler::LoadName.Connect([](const std::string& name) { engine::Debug::Log(name); });
}

void FacebookRequestFriendsHandler::OnDisable() {
  authenticated_.Disconnect();
  authenticateFailed_.Disconnect();
  loadName_.Disconnect();
}

void FacebookRequestFriendsHandler::Start() {
  // Only a player whose login type is already Facebook is logged in without a button press. The
  // login signals have to be connected by then, which OnEnable does, or the outcome would be
  // missed.
  if (LoginHandler::getAuthenticatedType() == LoginHandler::LoginType::FACEBOOK) LogIn();
  if (SelectAll) selectAll_ = SelectAll->onValueChanged().Connect([this](bool isOn) { OnSelectAllChanged(isOn); });
}

void FacebookRequestFriendsHandler::OnSelectAllChanged(bool isOn) {
  FacebookFriendsHandler* list = FacebookFriendsHandler::Instance;
  if (!list || !list->Content) return;
  for (engine::Transform* row : list->Content->transform().children()) {
    // Only the check box is set here; selectedFriends is edited by each row's own handler for its
    // check box.
    if (auto* item = row->gameObject().GetComponent<UserItem>(); item && item->checkBox) item->checkBox->SetIsOn(isOn);
  }
}

void FacebookRequestFriendsHandler::LoginButton() { LogIn(); }

void FacebookRequestFriendsHandler::OnAuthenticated() {
  if (m_FacebookLoginButton) m_FacebookLoginButton->SetActive(false);
  if (m_FacebookRequestButton) m_FacebookRequestButton->SetActive(true);
  GetAllAppRequests();
}

void FacebookRequestFriendsHandler::OnAuthenticateFailed() {
  if (m_FacebookLoginButton) m_FacebookLoginButton->SetActive(false);
}

void FacebookRequestFriendsHandler::GetAllAppRequests() {
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk) return;
  // The answer may arrive after the page is gone, so the callback keeps the page's id and looks
  // the page up again instead of holding a pointer to it.
  sdk->GraphRequest("/me/apprequests/", engine::GraphMethod::Get, [self = id()](const engine::SocialResult& result) {
    engine::Debug::Log(result.rawResult);
    auto* page = LiveComponent<FacebookRequestFriendsHandler>(self);
    if (!page) return;
    // The leading :: names the record type; inside this class the plain name means the member.
    page->AppRequests = ReadGraphRecord<::AppRequests>(result.rawResult, "AppRequests");
    page->DivideAppRequestByFriend();
    page->deleteEmptyRequests();
    page->GetGameAuthenticatedAllFriends();
  });
}

void FacebookRequestFriendsHandler::DivideAppRequestByFriend() {
  for (const AppRequest& request : AppRequests.data) {
    // Creates the sender's entry on first sight. A request with some other mark goes into none of
    // the three lists, so its sender may have an entry with all lists empty, and the request is
    // not deleted as unmarked.
    AppRequestsAskGet& sender = AppRequestsByFriend[request.from.id];
    if (request.data.empty()) {
      sender.empty.push_back(request);
    } else if (request.data == kAskMark) {
      sender.asks.push_back(request);
    } else if (request.data == kGiveMark) {
      sender.gives.push_back(request);
    }
  }
}

void FacebookRequestFriendsHandler::deleteEmptyRequests() {
  // The loop relies on DeleteEmptyRequests leaving the map unchanged: sender refers to a key
  // inside it, and erasing that entry during the call would break the iteration.
  for (const auto& [sender, requests] : AppRequestsByFriend) DeleteEmptyRequests(sender);
}

void FacebookRequestFriendsHandler::DeleteEmptyRequests(const std::string& userId) {
  const auto found = AppRequestsByFriend.find(userId);
  if (found == AppRequestsByFriend.end()) return;
  for (const AppRequest& request : found->second.empty) DeleteRequest(request.id);
}

void FacebookRequestFriendsHandler::DeleteRequest(const std::string& id) {
  if (SocialSdk* sdk = SocialSdk::current()) sdk->GraphRequest(id, engine::GraphMethod::Delete, nullptr);
}

void FacebookRequestFriendsHandler::GetGameAuthenticatedAllFriends() {
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk) return;
  sdk->GraphRequest("/me/friends/", engine::GraphMethod::Get, [self = id()](const engine::SocialResult& result) {
    auto* page = LiveComponent<FacebookRequestFriendsHandler>(self);
    if (!page) return;
    page->FacebookFriends = ReadGraphRecord<::FacebookFriends>(result.rawResult, "FacebookFriends");
    // Listeners get a reference to the page's stored list, so one that needs the friends beyond
    // the call should copy them.
    OnFacebookFriendsLoaded(page->FacebookFriends);
  });
}

void FacebookRequestFriendsHandler::AskSelected() {
  SocialSdk* sdk = SocialSdk::current();
  engine::AppRequestDef ask{.message = kMessage, .data = kAskMark};
  // The toast does not end the call: the request still goes out, with its recipients left unset.
  if (selectedFriends.empty()) {
    if (PluginManager::Instance) PluginManager::Instance->ShowToast("Please Select At Least One Friend");
  } else {
    ask.to = selectedFriends;
  }
  if (!sdk) return;
  sdk->AppRequest(ask, [](const engine::SocialResult& result) { engine::Debug::Log(result.rawResult); });
}

void FacebookRequestFriendsHandler::SendGameRequestToFriends() {
  if (SocialSdk* sdk = SocialSdk::current()) sdk->AppRequest({.message = kMessage}, nullptr);
}
