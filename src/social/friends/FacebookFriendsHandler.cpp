#include "social/friends/FacebookFriendsHandler.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "social/friends/FacebookRequestFriendsHandler.h"
#include "social/friends/UserItem.h"

void FacebookFriendsHandler::Awake() { Instance = this; }

void FacebookFriendsHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FacebookFriendsHandler::OnEnable() {
  friendsLoaded_ = FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.Connect(
      [this](const FacebookFriends& friends) { OnFriendsLoaded(friends); });
}

void FacebookFriendsHandler::OnDisable() { friendsLoaded_.Disconnect(); }

void FacebookFriendsHandler::OnFriendsLoaded(const FacebookFriends& friends) {
  FacebookRequestFriendsHandler* page = FacebookRequestFriendsHandler::Instance;
  if (!friends.data.empty() && page) {
    if (page->SelectAll) page->SelectAll->SetInteractable(true);
    if (page->AskSelectedButton) page->AskSelectedButton->SetInteractable(true);
  }
  for (std::size_t i = 0; i < friends.data.size(); ++i) AddRow(static_cast<int>(i), friends.data[i]);
}

void FacebookFriendsHandler::AddRow(int index, const User& user) {
  if (!Content || !ItemTemplate) return;
  // Rows stack downwards in the order they are added, also across several friend lists.
  const int place = Content->transform().childCount();
  engine::GameObject* row = engine::Instantiate(ItemTemplate, {.parent = &Content->transform()});
  row->transform().SetLocalScale(engine::Vector3::one());
  // A row is built where the template puts it, the world's origin, and keeps that place when
  // it joins the list; its place is its slot: on the template's anchor, below the last row.
  if (auto* rect = row->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({0.0f, -rowHeight * static_cast<float>(place)});
  }
  Content->SetSizeDelta({Content->sizeDelta().x, rowHeight * static_cast<float>(place + 1)});

  auto* item = row->GetComponent<UserItem>();
  if (!item) return;
  item->itemIndex = index;
  if (item->Name) item->Name->SetText(user.name);
  item->userID = user.id;
  item->LoadProfilePicture();
  FacebookRequestFriendsHandler* page = FacebookRequestFriendsHandler::Instance;
  if (!page) return;
  const auto requests = page->AppRequestsByFriend.find(user.id);
  if (requests == page->AppRequestsByFriend.end()) return;
  if (item->SendButton) item->SendButton->SetInteractable(!requests->second.asks.empty());
  if (item->ReceiveButton) item->ReceiveButton->SetInteractable(!requests->second.gives.empty());
}
