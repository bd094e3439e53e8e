/*
 * Runs one friend row: its check box edits the page's selection, its buttons answer the friend's
 * waiting requests, and its picture is downloaded to a file named after a hash of the friend's id.
 * Requests are looked up in the friends page's map and deleted through that page, so without a
 * page these steps do nothing. Network callbacks carry the row's id and look the row up again,
 * because it may be destroyed before they run.
 */
#include "social/friends/UserItem.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/social/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "social/friends/FacebookRequestFriendsHandler.h"
#include "social/login/FacebookHandler_Korvane.h"
#include "social/login/LiveComponent.h"
#include "social/login/PictureLink.h"

namespace {

using engine::SocialSdk;

// FNV-1a, so that a friend's picture keeps its file name from one run to the next.
std::uint64_t Digest(const std::string& text) {
  // Each byte is xored in before the multiplication, which wraps modulo 2^64. Changing a constant
  // or the order of the two steps would give the pictures new file names, and files already saved
  // would no longer be matched. Empty text returns the starting value.
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The requests of this mark waiting from the friend; none when the page has not read any.
std::vector<AppRequest> RequestsFrom(const std::string& userId, bool asks) {
  FacebookRequestFriendsHandler* page = FacebookRequestFriendsHandler::Instance;
  if (!page) return {};
  const auto found = page->AppRequestsByFriend.find(userId);
  if (found == page->AppRequestsByFriend.end()) return {};
  // Returned as a copy, so the caller's list does not depend on the page's map staying unchanged.
  return asks ? found->second.asks : found->second.gives;
}

void Delete(const std::vector<AppRequest>& requests, bool logIds) {
  FacebookRequestFriendsHandler* page = FacebookRequestFriendsHandler::Instance;
  if (!page) return;
  for (const AppRequest& request : requests) {
    if (logIds) engine::Debug::Log(request.id);
    page->DeleteRequest(request.id);
  }
}

}  // namespace

void UserItem::Start() {
  if (checkBox) checked_ = checkBox->onValueChanged().Connect([this](bool isOn) { OnChecked(isOn); });
}

void UserItem::OnChecked(bool isOn) {
  FacebookRequestFriendsHandler* page = FacebookRequestFriendsHandler::Instance;
  if (!page) return;
  auto& selected = page->selectedFriends;
  if (isOn) {
    selected.push_back(userID);
  } else if (const auto found = std::find(selected.begin(), selected.end(), userID); found != selected.end()) {
    // Erasing keeps the checking order of the rest: after checking A, B and C, clearing B leaves
    // A, C.
    selected.erase(found);
  }
}

void UserItem::Send() {
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk) return;
  engine::AppRequestDef give{.message = FacebookRequestFriendsHandler::kMessage,
                             .to = std::vector<std::string>{userID},
                             .data = FacebookRequestFriendsHandler::kGiveMark};
  sdk->AppRequest(give, [self = id()](const engine::SocialResult& result) {
    engine::Debug::Log(result.rawResult);
    // A dialog that failed sent nothing: the friend's asks stay to be answered.
    if (result.cancelled || !result.error.empty()) return;
    if (auto* item = LiveComponent<UserItem>(self)) item->OnSent();
  });
}

void UserItem::OnSent() {
  if (SendButton) SendButton->SetInteractable(false);
  // Here true picks the friend's asks; Receive passes false to pick the gives.
  Delete(RequestsFrom(userID, true), false);
}

void UserItem::Receive() {
  // Disabled before the deletions go out, so a second press does not send them again.
  if (ReceiveButton) ReceiveButton->SetInteractable(false);
  Delete(RequestsFrom(userID, false), true);
}

void UserItem::LoadProfilePicture() {
  const std::string file = PicturePathFor(userID);
  DownloadGraphPicture(userID, file, "Friend picture", [self = id(), file] {
    auto* item = LiveComponent<UserItem>(self);
    if (!item) return;
    // Set only once the download has reported back, so a non-empty path means the picture arrived.
    item->PlayerProfilePic = file;
    if (item->ProfilePicture) item->ProfilePicture->SetSprite(file);
  });
}

std::string UserItem::PicturePathFor(const std::string& userId) {
  // Sixteen hex digits and the terminator. The format pads with zeros, so names have one length: a
  // hash of 255 would give 00000000000000ff.
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Digest(userId)));
  return engine::Device::persistentDataPath() + "/friend_" + digest + ".png";
}
