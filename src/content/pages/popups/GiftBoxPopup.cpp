/*
 * Builds the gift box popup, hidden, and returns its root. The pieces are created from back to
 * front: the light, the box with its lid, then the coin with the reward text, the coin bursts and
 * the buttons. The handler on the root keeps pointers to the parts that change, and both buttons
 * call back into it.
 */
#include "content/pages/popups/RunPopups.h"

#include "content/pages/Widgets.h"
#include "outcome/popups/GiftBoxHandler.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace widgets;

engine::GameObject* BuildGiftBoxPopup(engine::RectTransform& parent) {
  // The local named engine doesn't get in the way of the namespace: a name in front of :: is
  // looked up among namespaces and types, not variables.
  engine::Engine& engine = engine::Engine::Current();
  engine.BeginConstruction();

  engine::GameObject* panel = nullptr;
  engine::GameObject* root = PopupRoot(&parent.transform(), "GiftPopup", {640.0f, 560.0f}, &panel);
  auto* handler = root->AddComponent<GiftBoxHandler>();
  engine::Transform* p = &panel->transform();

  handler->mTitle = &Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -22.0f}, .size = {580.0f, 64.0f}},
                           {.key = "Gift Box", .size = 54.0f, .color = kGold})
                         ->gameObject();

  // The light behind the box, the box and its lid; the lid's rest is where it is built.
  handler->Portal = Plate(p, "Portal", {.offset = {0.0f, 20.0f}, .size = {320.0f, 320.0f}}, {1.0f, 0.9f, 0.5f, 0.35f}, 160.0f);
  handler->Portal->SetActive(false);
  engine::GameObject* box = Plate(p, "GiftBoxDown", {.offset = {0.0f, -20.0f}, .size = {200.0f, 150.0f}}, kRed, 10.0f);
  Plate(&box->transform(), "Ribbon", {.size = {34.0f, 150.0f}}, kGold);
  // The lid's lower edge is at 72 - 26 = 46 and the box's upper edge at -20 + 75 = 55, so the lid
  // covers the top 9 units of the box and no gap shows.
  engine::GameObject* lid = Plate(p, "GiftBoxTop", {.offset = {0.0f, 72.0f}, .size = {232.0f, 52.0f}}, kRed, 10.0f);
  Plate(&lid->transform(), "Ribbon", {.size = {34.0f, 52.0f}}, kGold);
  Plate(&lid->transform(), "BowLeft", {.anchor = {0.5f, 1.0f}, .offset = {-26.0f, 26.0f}, .size = {48.0f, 34.0f}}, kGold, 17.0f);
  Plate(&lid->transform(), "BowRight", {.anchor = {0.5f, 1.0f}, .offset = {26.0f, 26.0f}, .size = {48.0f, 34.0f}}, kGold, 17.0f);
  handler->GiftBoxDown = box;
  handler->GiftBoxTop = lid;
  // Read back from the transform instead of repeating the numbers, so a change to the lid's place
  // above carries over. It has to come before anything moves the lid.
  handler->giftBoxTopPos = lid->transform().localPosition();

  // What the box held.
  handler->mCoinImage = Coin(p, "CoinImage", {.offset = {0.0f, 30.0f}, .size = {150.0f, 150.0f}});
  // The text is a child of the coin, so hiding or showing the coin does the same to the amount.
  handler->mTextReward = Label(&handler->mCoinImage->transform(), "TextReward", {.offset = {0.0f, -112.0f}, .size = {300.0f, 60.0f}},
                               {.text = "+ 0", .size = 48.0f, .color = kGold});
  handler->mCoinImage->SetActive(false);
  handler->Coins1 = CoinBurst(p, "Coins1", 140.0f, 10);
  handler->Coins2 = CoinBurst(p, "Coins2", 190.0f, 12);
  handler->Coins3 = CoinBurst(p, "Coins3", 240.0f, 14);

  handler->mOpenBtn = ButtonWith(p, "OpenClick", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 96.0f}, .size = {300.0f, 84.0f}}, kGreen,
                                 {.key = "Open", .size = 42.0f}, [handler] { handler->OpenClick(); });
  handler->mNoThanksBtn =
      ButtonWith(p, "NoThanksClick", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 20.0f}, .size = {220.0f, 56.0f}}, kGrey,
                 {.key = "No Thanks", .size = 28.0f}, [handler] { handler->NoThanksClick(); });
  // The popup starts with Open as its one visible button.
  handler->mNoThanksBtn->SetActive(false);

  root->SetActive(false);
  engine.EndConstruction();
  return root;
}

}  // namespace content
