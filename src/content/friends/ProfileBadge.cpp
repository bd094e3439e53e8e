/*
 * Builds the profile badge in the menu page's top left corner and hands its picture, name text and
 * panel to a PlayerProfileBadge component.
 */
#include "content/friends/ProfileBadge.h"

#include "content/pages/Widgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "social/login/PlayerProfileBadge.h"

namespace content::friends {

using namespace widgets;

void BuildProfileBadge(engine::Transform* menuPage) {
  engine::GameObject* holder = Element(menuPage, "ProfileBadgeHolder",
                                       {.anchor = {0.0f, 1.0f}, .offset = {24.0f, -108.0f}, .size = {270.0f, 66.0f}});
  // The component sits on the holder, not on the panel hidden below, so it stays active and can
  // show the panel.
  auto* badge = holder->AddComponent<PlayerProfileBadge>();
  engine::GameObject* panel = Plate(&holder->transform(), "ProfileBadge", {.size = {270.0f, 66.0f}}, kPanelDark, 33.0f);
  engine::Transform* p = &panel->transform();
  engine::GameObject* frame =
      Plate(p, "PictureFrame", {.anchor = {0.0f, 0.5f}, .offset = {6.0f, 0.0f}, .size = {56.0f, 56.0f}}, kSteel, 28.0f);
  // A 50-unit disc in a 56-unit one leaves a ring 3 units wide.
  badge->picture = Plate(&frame->transform(), "ProfilePicture", {.size = {50.0f, 50.0f}}, kWhite, 25.0f)->GetComponent<engine::Image>();
  badge->nameText = Label(p, "ProfileName", {.anchor = {0.0f, 0.5f}, .offset = {74.0f, 0.0f}, .size = {186.0f, 56.0f}},
                          {.text = "", .size = 28.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  badge->panel = panel;
  panel->SetActive(false);
}

}  // namespace content::friends
