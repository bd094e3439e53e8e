/*
 * Builds the hidden friends page, with its controls and scrolling list, and the menu button that
 * opens it. Two handlers sit on the one page object: one is wired to the controls at the top, the
 * other fills the list. No row is made here; the list receives BuildRow as a template to make rows
 * from. Widgets reach the handlers through pointer fields, and presses come back through callbacks
 * that capture the handler or row item, so all wiring is done before construction ends.
 */
#include "content/friends/FriendsPage.h"

#include <string>

#include "content/pages/Widgets.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "social/friends/FacebookFriendsHandler.h"
#include "social/friends/FacebookRequestFriendsHandler.h"
#include "social/friends/UserItem.h"

namespace content::friends {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace widgets;

// The viewport and its content share this width; rows are 20 narrower, 880 units, which leaves 10
// free on each side.
constexpr float kListWidth = 900.0f;
constexpr float kRowHeight = 92.0f;
constexpr float kRowGap = 10.0f;
constexpr Color kRowPlate = Color::FromRgb(0x24345a);

// A button that stays greyed out until the list finds something for it to do.
engine::Button* Idle(GameObject* button) {
  // The result is used unchecked, so the object passed in must carry a Button, as those from
  // ButtonWith do.
  auto* control = button->GetComponent<engine::Button>();
  control->SetInteractable(false);
  return control;
}

// One friend: check box, picture, name, and the give and accept buttons.
void BuildRow(GameObject& row) {
  auto* rect = row.AddComponent<engine::RectTransform>();
  // Anchors and pivot all sit at top centre, so a row's position is measured from the content's
  // top edge to the row's own top edge.
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({kListWidth - 20.0f, kRowHeight});
  Paint(&row, kRowPlate, 18.0f);
  auto* item = row.AddComponent<UserItem>();
  Transform* r = &row.transform();

  item->checkBox = CheckBox(r, "CheckBox", {.anchor = {0.0f, 0.5f}, .offset = {20.0f, 0.0f}, .size = {44.0f, 44.0f}});
  GameObject* frame = Plate(r, "PictureFrame", {.anchor = {0.0f, 0.5f}, .offset = {84.0f, 0.0f}, .size = {74.0f, 74.0f}}, kSteel, 37.0f);
  // The corner radii are half the sizes, which makes both plates round; 74 against 68 leaves a
  // steel ring 3 units wide.
  item->ProfilePicture = Plate(&frame->transform(), "ProfilePicture", {.size = {68.0f, 68.0f}}, kWhite, 34.0f)->GetComponent<engine::Image>();
  item->Name = Label(r, "Name", {.anchor = {0.0f, 0.5f}, .offset = {176.0f, 0.0f}, .size = {330.0f, 60.0f}},
                     {.text = "", .size = 30.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  // The offset clears the accept button: 20 margin + 160 width + 16 gap = 196.
  item->SendButton = Idle(ButtonWith(r, "Send", {.anchor = {1.0f, 0.5f}, .offset = {-196.0f, 0.0f}, .size = {160.0f, 60.0f}}, kGold,
                                     {.key = "Give", .size = 28.0f, .color = kPanelDark}, [item] { item->Send(); }));
  item->ReceiveButton = Idle(ButtonWith(r, "Receive", {.anchor = {1.0f, 0.5f}, .offset = {-20.0f, 0.0f}, .size = {160.0f, 60.0f}},
                                        kGreen, {.key = "Accept", .size = 28.0f}, [item] { item->Receive(); }));
}

void BuildControls(Transform* p, FacebookRequestFriendsHandler* page) {
  const Place top{.anchor = {0.5f, 1.0f}, .offset = {0.0f, -104.0f}, .size = {340.0f, 66.0f}};
  page->m_FacebookLoginButton = ButtonWith(p, "LoginButton", top, kSocialBlue, {.key = "Login With Facebook", .size = 26.0f},
                                           [page] { page->LoginButton(); });
  page->m_FacebookRequestButton = ButtonWith(p, "SendGameRequestToFriends", top, kMenuPurple, {.key = "Invite Friends", .size = 28.0f},
                                             [page] { page->SendGameRequestToFriends(); });
  // Login and invite occupy the same place, so only one of them may be active at a time; login is
  // the one shown at first.
  page->m_FacebookRequestButton->SetActive(false);

  page->SelectAll = CheckBox(p, "SelectAll", {.anchor = {0.0f, 1.0f}, .offset = {50.0f, -116.0f}, .size = {44.0f, 44.0f}});
  // Starts disabled like the buttons, but Idle looks for a Button and this is a check box, so it
  // is set directly.
  page->SelectAll->SetInteractable(false);
  Label(p, "SelectAllLabel", {.anchor = {0.0f, 1.0f}, .offset = {106.0f, -112.0f}, .size = {200.0f, 52.0f}},
        {.key = "Select All", .size = 26.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  page->AskSelectedButton = Idle(ButtonWith(p, "AskSelected", {.anchor = {1.0f, 1.0f}, .offset = {-40.0f, -104.0f}, .size = {240.0f, 66.0f}},
                                            kGreen, {.key = "Ask Friends", .size = 28.0f}, [page] { page->AskSelected(); }));
}

void BuildList(Transform* p, GameObject* pageObject) {
  GameObject* viewport = Plate(p, "FriendList", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -190.0f}, .size = {kListWidth, 312.0f}},
                               kPanelDark, 18.0f);
  auto* view = viewport->AddComponent<engine::ScrollView>();
  // The content starts with no height of its own; the list gets its rect below, along with the row
  // height needed to size it.
  GameObject* content = Element(&viewport->transform(), "Content", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -8.0f}, .size = {kListWidth, 0.0f}});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  view->SetContent(contentRect);

  auto* list = pageObject->AddComponent<FacebookFriendsHandler>();
  list->ScrollView = view;
  list->Content = contentRect;
  list->ItemTemplate = {"UserItem", BuildRow};
  // The distance from one row's top to the next, 92 + 10 = 102, not the height of the plate; the
  // viewport's 312 units show about three rows.
  list->rowHeight = kRowHeight + kRowGap;
}

}  // namespace

GameObject* BuildFriendsPage(Transform* canvas, Transform* menuPage) {
  engine::Engine& engine = engine::Engine::Current();
  // Holds back waking until the page is hidden and the handlers' fields are filled; it must be
  // paired with the EndConstruction below.
  engine.BeginConstruction();
  GameObject* panel = nullptr;
  GameObject* page = PanelPage(canvas, "FriendsPage", {980.0f, 640.0f}, {.key = "Friends", .size = 48.0f, .color = kGold}, &panel);
  Transform* p = &panel->transform();
  auto* handler = page->AddComponent<FacebookRequestFriendsHandler>();
  BuildControls(p, handler);
  BuildList(p, page);
  ButtonWith(p, "FriendsPage_Close_Click", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 28.0f}, .size = {240.0f, 64.0f}}, kRed,
             {.key = "Close", .size = 30.0f}, [page] { page->SetActive(false); });
  // The button is found by name, so this string must stay equal to the one given to the close
  // button above.
  OnBackPress(page, {"FriendsPage_Close_Click"});

  // Mirrors the garage button on the other side of Play.
  ButtonWith(menuPage, "Menu_Friends_Click", {.anchor = {0.5f, 0.0f}, .offset = {-290.0f, 80.0f}, .size = {220.0f, 100.0f}},
                                  kMenuPurple, {.key = "Friends", .size = 40.0f}, [page] { page->SetActive(true); });
  engine.EndConstruction();
  return page;
}

}  // namespace content::friends
