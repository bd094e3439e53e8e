/*
 * Drives the friends page against a recording social SDK. The fixture builds the page and its list
 * switched off and stores canned graph answers. A test then opens the page and raises a login
 * event, and sdk.Deliver() hands over the answers that fill the request groups and the rows.
 * Clicks on rows or page methods are judged by the calls the SDK recorded, the toasts and the
 * state of the buttons. The page has to be open before the login event is raised, and rows need
 * one more frame before their check boxes count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "social/friends/FacebookFriendsHandler.h"
#include "social/friends/FacebookRequestFriendsHandler.h"
#include "social/friends/UserItem.h"
#include "social/login/SocialTestFixture.h"
#include "state/GameConstants_Korvane.h"

namespace {

using social_test::SocialTest;
using Kind = engine::RecordingSocialSdk::CallKind;

constexpr const char* kRequests = "/me/apprequests/";
constexpr const char* kFriends = "/me/friends/";

// Builds one request as the graph returns it. A null mark leaves the data field out, while an
// empty mark writes "data":"", so both forms of an unmarked request can be fed in. The values are
// pasted in unescaped, so a quote in any of them would break the JSON.
std::string Request(const std::string& id, const std::string& from, const char* mark) {
  std::string request = R"({"id":")" + id + R"(","from":{"id":")" + from + R"(","name":"F"},"message":"m")";
  if (mark) request += std::string(R"(,"data":")") + mark + "\"";
  return request + "}";
}

// Gives a row the children that UserItem points to. Both buttons start disabled, so a button found
// enabled after reading was enabled by the page and not by this template.
void BuildRow(engine::GameObject& row) {
  row.AddComponent<engine::RectTransform>();
  auto* item = row.AddComponent<UserItem>();
  auto child = [&row](const char* name) { return engine::GameObject::Create(name, &row.transform()); };
  item->Name = child("Name")->AddComponent<engine::Text>();
  item->ProfilePicture = child("Picture")->AddComponent<engine::Image>();
  item->checkBox = child("CheckBox")->AddComponent<engine::Toggle>();
  item->checkBox->SetIsOnWithoutNotify(false);
  item->SendButton = child("Send")->AddComponent<engine::Button>();
  item->ReceiveButton = child("Receive")->AddComponent<engine::Button>();
  item->SendButton->SetInteractable(false);
  item->ReceiveButton->SetInteractable(false);
}

/// The friends page with its list, hidden until Open; friends A, B, C and D answer the graph.
class FriendRequests : public SocialTest {
 protected:
  // Builds everything a test needs but leaves the page object inactive, so each test decides when
  // the page opens and can change settings or positions first. The toggle and the ask button start
  // disabled for the same reason as the row buttons: a later enabled state proves that the page
  // reacted.
  FriendRequests() {
    pageObject = engine::GameObject::Create("FriendsPage");
    page = pageObject->AddComponent<FacebookRequestFriendsHandler>();
    auto part = [this](const char* name) { return engine::GameObject::Create(name, &pageObject->transform()); };
    page->m_FacebookLoginButton = part("LoginButton");
    page->m_FacebookRequestButton = part("SendGameRequestToFriends");
    page->m_FacebookRequestButton->SetActive(false);
    page->SelectAll = part("SelectAll")->AddComponent<engine::Toggle>();
    page->SelectAll->SetIsOnWithoutNotify(false);
    page->SelectAll->SetInteractable(false);
    page->AskSelectedButton = part("AskSelected")->AddComponent<engine::Button>();
    page->AskSelectedButton->SetInteractable(false);
    list = pageObject->AddComponent<FacebookFriendsHandler>();
    list->Content = part("Content")->AddComponent<engine::RectTransform>();
    list->ItemTemplate = {"UserItem", BuildRow};
    pageObject->SetActive(false);

    // Seven requests in mixed order, so that grouping cannot pass just because one sender's
    // requests are neighbours. A asks three times, B sends one empty and one missing mark, C sends
    // a mark the page does not know, and D gives once.
    sdk.graphAnswers[kRequests] = {.rawResult = R"({"data":[)" + Request("a1", "A", "ask") + "," + Request("b1", "B", "") + "," +
                                                Request("a2", "A", "ask") + "," + Request("b2", "B", nullptr) + "," +
                                                Request("c1", "C", "gift") + "," + Request("a3", "A", "ask") + "," +
                                                Request("d1", "D", "give") + "]}"};
    // B is left out of the friends answer although two requests come from B, so requests alone
    // must not create a row: three rows are expected, not four.
    sdk.graphAnswers[kFriends] = {
        .rawResult = R"({"data":[{"name":"Ann","id":"A"},{"name":"Cem","id":"C"},{"name":"Dora","id":"D"}]})"};
  }

  void Open() {
    pageObject->SetActive(true);
    steps().Frames(1);
  }
  // Raises the static event directly, so the page is tested without a login dialog. The order
  // matters: the page must be listening before the event, and the rows exist only after Deliver.
  void LogInAndRead() {
    Open();
    LoginHandler::Authenticated();
    sdk.Deliver();
    // The rows listen to their check boxes from their first frame.
    steps().Frames(1);
  }
  // Follows the child order of Content, which is the order the rows were added. The result is a
  // snapshot: call it again after another login to see the new rows.
  std::vector<UserItem*> Rows() const {
    std::vector<UserItem*> rows;
    for (engine::Transform* row : list->Content->transform().children()) rows.push_back(row->gameObject().GetComponent<UserItem>());
    return rows;
  }
  // Picks the DELETE calls out of the recorded graph calls, where the text is the bare request id.
  // The reading itself deletes b1 and b2, so tests that check a later deletion call ClearCalls
  // first.
  std::vector<std::string> Deleted() const {
    std::vector<std::string> ids;
    for (const auto& call : sdk.CallsOf(Kind::Graph)) {
      if (call.method == engine::GraphMethod::Delete) ids.push_back(call.text);
    }
    return ids;
  }

  engine::GameObject* pageObject = nullptr;
  FacebookRequestFriendsHandler* page = nullptr;
  FacebookFriendsHandler* list = nullptr;
};

TEST_F(FriendRequests, ReadingSortsBySenderDeletesUnmarkedRequestsAndEnablesTheAnswers) {
  LogInAndRead();

  EXPECT_FALSE(page->m_FacebookLoginButton->activeSelf());
  EXPECT_TRUE(page->m_FacebookRequestButton->activeSelf());
  EXPECT_EQ(Deleted(), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(page->AppRequestsByFriend["A"].asks.size(), 3u);
  EXPECT_EQ(page->AppRequestsByFriend["B"].empty.size(), 2u);
  // The mark "gift" matches no group, so c1 is sorted nowhere. It is also missing from the deleted
  // ids above: an unknown mark is left alone, unlike an absent or empty one.
  const AppRequestsAskGet& other = page->AppRequestsByFriend["C"];
  EXPECT_TRUE(other.asks.empty() && other.gives.empty() && other.empty.empty());

  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  struct Expected {
    const char* id;
    const char* name;
    bool send;
    bool receive;
  };
  // A has open asks, so only sending is enabled. D gave something, so only receiving is enabled. C
  // has neither, so both buttons stay off.
  const Expected expected[] = {{"A", "Ann", true, false}, {"C", "Cem", false, false}, {"D", "Dora", false, true}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(rows[i]->userID, expected[i].id);
    EXPECT_EQ(rows[i]->Name->text(), expected[i].name);
    EXPECT_EQ(rows[i]->itemIndex, static_cast<int>(i));
    EXPECT_EQ(rows[i]->SendButton->interactable(), expected[i].send);
    EXPECT_EQ(rows[i]->ReceiveButton->interactable(), expected[i].receive);
  }
  EXPECT_TRUE(page->SelectAll->interactable());
  EXPECT_TRUE(page->AskSelectedButton->interactable());
}

// The deletions wait for the dialog's answer. A cancelled or failed dialog must leave the asks and
// the button as they were, so the player can try again.
TEST_F(FriendRequests, GivingDeletesEveryAskOfThatFriendOnlyWhenTheDialogSent) {
  LogInAndRead();
  UserItem* ann = Rows().at(0);
  sdk.ClearCalls();

  sdk.appRequestAnswer = {.cancelled = true, .rawResult = R"({"cancelled":true})"};
  ann->Send();
  sdk.Deliver();
  sdk.appRequestAnswer = {.error = "offline"};
  ann->Send();
  sdk.Deliver();
  EXPECT_TRUE(Deleted().empty());
  EXPECT_TRUE(ann->SendButton->interactable());

  // One successful dialog settles all of A's asks at once: a1, a2 and a3 are deleted in the order
  // they were read, and the button goes off because nothing is left to answer.
  sdk.appRequestAnswer = {.rawResult = R"({"request":"r9","to":["A"]})"};
  ann->Send();
  sdk.Deliver();
  const auto dialog = sdk.CallsOf(Kind::AppRequest).back().request;
  EXPECT_EQ(dialog.message, "Come play this great game!");
  EXPECT_EQ(dialog.to, (std::vector<std::string>{"A"}));
  EXPECT_EQ(dialog.data, "give");
  EXPECT_EQ(Deleted(), (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_FALSE(ann->SendButton->interactable());
}

TEST_F(FriendRequests, AcceptingAGiftDeletesItWithoutAnyDialog) {
  LogInAndRead();
  UserItem* dora = Rows().at(2);
  sdk.ClearCalls();

  // No Deliver is needed here, since the deletion is recorded and the button disabled as part of
  // the call itself.
  dora->Receive();

  EXPECT_EQ(Deleted(), (std::vector<std::string>{"d1"}));
  EXPECT_FALSE(dora->ReceiveButton->interactable());
  EXPECT_TRUE(sdk.CallsOf(Kind::AppRequest).empty());
}

TEST_F(FriendRequests, AskingGoesToTheCheckedFriendsOrThroughThePickerWithAToast) {
  LogInAndRead();
  const auto rows = Rows();

  page->AskSelected();
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Please Select At Least One Friend"}));
  // With nothing ticked the toast is not a refusal: the dialog still opens, with no recipient list
  // at all, so the friends are picked there.
  EXPECT_FALSE(sdk.CallsOf(Kind::AppRequest).back().request.to.has_value());
  EXPECT_EQ(sdk.CallsOf(Kind::AppRequest).back().request.data, "ask");

  // Ticked from the bottom up on purpose. The selection keeps the order of ticking, D then A, and
  // not the order of the rows.
  rows[2]->checkBox->SetIsOn(true);
  rows[0]->checkBox->SetIsOn(true);
  rows[1]->checkBox->SetIsOn(false);  // never checked: nothing to remove
  EXPECT_EQ(page->selectedFriends, (std::vector<std::string>{"D", "A"}));
  page->AskSelected();
  EXPECT_EQ(sdk.CallsOf(Kind::AppRequest).back().request.to, (std::vector<std::string>{"D", "A"}));
  EXPECT_EQ(Toasts().size(), 1u);

  // Select all ticks only the rows still clear; clearing all empties the selection.
  page->SelectAll->SetIsOn(true);
  EXPECT_EQ(page->selectedFriends, (std::vector<std::string>{"D", "A", "C"}));
  page->SelectAll->SetIsOn(false);
  EXPECT_TRUE(page->selectedFriends.empty());
}

// Needs no login, only an open page. The missing mark makes the invitation the same kind of
// request as b2, which the reading deletes on arrival.
TEST_F(FriendRequests, InvitingSendsNoMarkAndNoRecipients) {
  Open();
  page->SendGameRequestToFriends();
  const auto invite = sdk.CallsOf(Kind::AppRequest).at(0).request;
  EXPECT_EQ(invite.message, "Come play this great game!");
  EXPECT_FALSE(invite.to.has_value());
  EXPECT_FALSE(invite.data.has_value());
}

// Reading adds to what is there and does not replace it: 3 asks become 3 + 3 = 6, and 3 rows
// become 6.
TEST_F(FriendRequests, ASecondLoginAppendsToTheGroupsAndAddsASecondSetOfRows) {
  LogInAndRead();
  LoginHandler::Authenticated();
  sdk.Deliver();

  EXPECT_EQ(page->AppRequestsByFriend["A"].asks.size(), 6u);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  // Row 4 is the second row of the second set. Its offset of four row heights shows that new rows
  // continue below the old ones and do not start again at the top.
  const float step = list->rowHeight;
  EXPECT_FLOAT_EQ(rows[4]->GetComponent<engine::RectTransform>()->anchoredPosition().y, -4.0f * step);
}

TEST_F(FriendRequests, RowsLieInTheListWhereverTheListIsOnTheScreen) {
  // On the menu the list sits mid-screen, far from the origin where a row is built.
  list->Content->transform().SetPosition({640.0f, 400.0f, 0.0f});
  LogInAndRead();

  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (UserItem* row : rows) {
    // The offset inside the list must be 0 while the world position equals the list's own 640. A
    // row that kept its world position when it was put under the list would fail here.
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(row->transform().position().x, 640.0f);
  }
}

TEST_F(FriendRequests, AFailedLoginHidesTheLoginButtonAndReadsNothing) {
  Open();
  LoginHandler::AuthenticateFailed();
  sdk.Deliver();

  EXPECT_FALSE(page->m_FacebookLoginButton->activeSelf());
  EXPECT_FALSE(page->m_FacebookRequestButton->activeSelf());
  EXPECT_TRUE(sdk.CallsOf(Kind::Graph).empty());
}

TEST_F(FriendRequests, OpeningThePageAfterAStoredSocialLoginLogsInAgain) {
  // The setting and the SDK state must be in place before Open. The test raises no event itself,
  // so the three rows prove that opening alone started the login and the reading.
  engine::Settings::SetInt(GameConstants_Korvane::LOGIN_AUTHENTICATION_TYPE, 1);
  sdk.SetLoggedIn(true);

  Open();
  sdk.Deliver();

  EXPECT_FALSE(page->m_FacebookLoginButton->activeSelf());
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(FriendRequests, AFriendsPictureIsKeptUnderADigestOfTheirIdInTheDataFolder) {
  LogInAndRead();
  // The graph path carries the id as it is, while the file name must not: used directly,
  // "../../up" would lead out of the data folder.
  sdk.graphAnswers["/../../up/picture?g&width=128&height=128&redirect=false"] = {
      .rawResult = R"({"data":{"url":"http://pictures.example/up.png"}})"};
  UserItem* row = Rows().at(0);
  row->userID = "../../up";

  row->LoadProfilePicture();
  sdk.Deliver();

  const std::string file = sdk.CallsOf(Kind::Download).back().file;
  EXPECT_EQ(file, UserItem::PicturePathFor("../../up"));
  EXPECT_EQ(file.find(".."), std::string::npos);
  // The file has to lie directly in the data folder, so the digest may not contain a path
  // separator either.
  EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(engine::Device::persistentDataPath()));
  EXPECT_EQ(row->PlayerProfilePic, file);
  EXPECT_EQ(row->ProfilePicture->sprite(), file);
}

}  // namespace
