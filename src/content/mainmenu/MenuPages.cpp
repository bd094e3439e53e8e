/*
 * Builds the main menu's canvas with its pages and music, and returns pointers to them in a
 * MenuPages. The page builders here share one pattern: a controller component goes on the page's
 * root, the buttons call that controller through lambdas, and page and controller are recorded in
 * the shared MenuPages. BuildMenuPages runs the builders first and then links the pages to one
 * another and to the MenuManager, since the links need the finished objects. Controllers receive
 * their buttons or elements as lists, so the order in which these are filled matters.
 */
#include "content/mainmenu/MenuPages.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/mainmenu/ShopPageBuilder.h"
#include "content/pages/Widgets.h"
#include "content/pages/common/LanguagePage.h"
#include "content/pages/common/LoadingPage.h"
#include "content/pages/CrossPromotion.h"
#include "animation/ButtonJumpAnimation.h"
#include "menu/mainmenu/GiftClaimHandler.h"
#include "menu/mainmenu/MenuManager.h"
#include "menu/mainmenu/MenuPageAnimation.h"
#include "menu/mainmenu/ShopPage.h"
#include "menu/mainmenu/StorePage.h"
#include "menu/mainmenu/WelcomeBonusPageAnimation.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/effects/CoinsUpdate.h"
#include "services/startup/LaodingPage.h"

namespace content::mainmenu {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace widgets;

constexpr Color kBackplate{0.04f, 0.06f, 0.10f, 0.62f};
constexpr Color kTeal = Color::FromRgb(0x1f8f8f);
constexpr Color kOrange = Color::FromRgb(0xe0772a);

/// A red present with a gold ribbon and bow, centred in parent.
GameObject* Present(Transform* parent, std::string name, const Place& place) {
  // The parts hang under one empty element, so a caller can place, hide or animate the present as
  // a whole. Sizes are fractions of the place given, which lets the menu button and the claim page
  // share this drawing at 110 and 190 units.
  GameObject* gift = Element(parent, std::move(name), place);
  const float w = place.size.x;
  const float h = place.size.y;
  Transform* g = &gift->transform();
  Plate(g, "Box", {.anchor = {0.5f, 0.0f}, .size = {w * 0.86f, h * 0.62f}}, kRed, w * 0.05f);
  // The lid covers 0.58 to 0.78 of the height and the box ends at 0.62, so they overlap and no gap
  // shows. At a height of 190 the lid starts at 110.2 and the box ends at 117.8.
  Plate(g, "Lid", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, h * 0.58f}, .size = {w, h * 0.2f}}, Color::FromRgb(0xe0574b), w * 0.05f);
  Plate(g, "Ribbon", {.anchor = {0.5f, 0.0f}, .size = {w * 0.16f, h * 0.78f}}, kGold);
  // Each half of the bow is 0.26 of the width and shifted by 0.13, so the two meet in the middle.
  // The corner radius is half their height, which rounds the ends fully.
  Plate(g, "BowLeft", {.anchor = {0.5f, 0.0f}, .offset = {-w * 0.13f, h * 0.76f}, .size = {w * 0.26f, h * 0.2f}}, kGold, h * 0.1f);
  Plate(g, "BowRight", {.anchor = {0.5f, 0.0f}, .offset = {w * 0.13f, h * 0.76f}, .size = {w * 0.26f, h * 0.2f}}, kGold, h * 0.1f);
  return gift;
}

// Fills pages.menuPage and pages.menuPageAnimation, which later steps of BuildMenuPages rely on.
// The pages this menu opens don't exist yet, so its links to them are set there and not here.
void BuildMenuPage(Transform* canvas, MenuPages& pages) {
  GameObject* page = FullScreen(canvas, "MenuPage");
  auto* menu = page->AddComponent<MenuPageAnimation>();
  Transform* root = &page->transform();

  GameObject* banner = Plate(root, "TitleBanner", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -22.0f}, .size = {440.0f, 96.0f}},
                             kBackplate, 30.0f);
  Label(&banner->transform(), "Title", {.size = {420.0f, 90.0f}}, {.key = "Tambrel", .size = 72.0f, .color = kGold});

  // One row of the button table. The handler string becomes the button's object name, and click is
  // the controller method it calls. Rows with empty words get their content by hand after the
  // loop.
  struct MenuButton {
    const char* handler;
    Place place;
    Color color;
    Words words;
    void (MenuPageAnimation::*click)();
  };
  const Place left{.anchor = {0.0f, 0.5f}, .size = {250.0f, 70.0f}};
  // Steps of 90 with buttons 70 high leave gaps of 20, and the offsets 135, 45, -45 and -135
  // centre the column on the middle of the screen.
  auto leftAt = [&left](float y) { return Place{.anchor = left.anchor, .offset = {28.0f, y}, .size = left.size}; };
  // In fly-in order: 0, 6, 8 and 9 grow in, the others rise from below the screen.
  const MenuButton buttons[] = {
      {"Menu_Start_Click", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 70.0f}, .size = {340.0f, 120.0f}}, kGreen,
       {.key = "Play", .size = 60.0f}, &MenuPageAnimation::Menu_Start_Click},
      {"Menu_TrainSelection_Click", {.anchor = {0.5f, 0.0f}, .offset = {290.0f, 80.0f}, .size = {220.0f, 100.0f}}, kOrange,
       {.key = "Garage", .size = 40.0f}, &MenuPageAnimation::Menu_TrainSelection_Click},
      {"Menu_Achievements_Click", leftAt(135.0f), kMenuPurple, {.key = "Achievements", .size = 28.0f},
       &MenuPageAnimation::Menu_Achievements_Click},
      {"Menu_Leaderboards_Click", leftAt(45.0f), kMenuPurple, {.key = "Leaderboard", .size = 28.0f},
       &MenuPageAnimation::Menu_Leaderboards_Click},
      {"Menu_Rate_Click", leftAt(-45.0f), kTeal, {.key = "Rate US", .size = 28.0f}, &MenuPageAnimation::Menu_Rate_Click},
      {"Menu_MoreGames_Click", leftAt(-135.0f), kTeal, {.key = "More Games", .size = 28.0f},
       &MenuPageAnimation::Menu_MoreGames_Click},
      {"Menu_GiftBox_Click", {.anchor = {1.0f, 0.5f}, .offset = {-28.0f, -40.0f}, .size = {190.0f, 190.0f}}, kBackplate, {},
       &MenuPageAnimation::Menu_GiftBox_Click},
      // High enough that the gift button's bob never reaches it.
      {"Menu_StorePage_Click", {.anchor = {1.0f, 0.5f}, .offset = {-28.0f, 145.0f}, .size = {190.0f, 80.0f}}, kBlue,
       {.key = "Store", .size = 30.0f}, &MenuPageAnimation::Menu_StorePage_Click},
      {"Menu_TotalGold_Click", {.anchor = {0.0f, 1.0f}, .offset = {24.0f, -24.0f}, .size = {270.0f, 70.0f}}, kPanelDark, {},
       &MenuPageAnimation::Menu_TotalGold_Click},
      {"Menu_LanguageChange_Click", {.anchor = {1.0f, 1.0f}, .offset = {-24.0f, -24.0f}, .size = {210.0f, 70.0f}}, kBlue,
       {.key = "Language", .size = 30.0f}, &MenuPageAnimation::Menu_LanguageChange_Click},
  };
  for (const MenuButton& b : buttons) {
    // The lambda needs its own copy of the method pointer: the table is a local array and is gone
    // by the time a button is pressed.
    auto click = b.click;
    GameObject* button = ButtonWith(root, b.handler, b.place, b.color, b.words, [menu, click] { (menu->*click)(); });
    // Row number and index in allBtns are the same. The code below takes the gift button from
    // index 6 and the gold button from index 8, so a row inserted or moved before them means
    // changing those numbers as well as the fly-in order.
    menu->allBtns.push_back(button);
  }

  // The gift button: a present over its caption; it bobs while a gift is ready.
  GameObject* gift = menu->allBtns[6];
  // The present ends 16 + 110 = 126 below the button's top, and the caption starts at 190 - 62 =
  // 128, so the two just clear each other.
  Present(&gift->transform(), "Present", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -16.0f}, .size = {110.0f, 110.0f}});
  // Under the present, in two short lines where a language needs them.
  Label(&gift->transform(), "Label", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 8.0f}, .size = {186.0f, 54.0f}},
        {.key = "Gift Box", .size = 22.0f, .color = kGold});
  gift->AddComponent<ButtonJumpAnimation>();
  // ButtonWith has already put the Button on this object, so it is looked up here and not added
  // again.
  menu->menu_Gift_Button = gift->GetComponent<engine::Button>();

  // The gold button shows the total and opens the gold page.
  GameObject* gold = menu->allBtns[8];
  // The parts share a width of 270: the coin covers 12 to 60, the number 70 to 210 and the plus
  // sign 214 to 260. A wider number would run into the plus sign.
  Coin(&gold->transform(), "Coin", {.anchor = {0.0f, 0.5f}, .offset = {12.0f, 0.0f}, .size = {48.0f, 48.0f}});
  menu->totalGoldText = Label(&gold->transform(), "TotalGold", {.anchor = {0.0f, 0.5f}, .offset = {70.0f, 0.0f}, .size = {140.0f, 60.0f}},
                              {.text = "0", .size = 38.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  menu->totalGoldText->gameObject().AddComponent<CoinsUpdate>();
  // A radius of 23 is half the side, which turns the plate into a circle.
  GameObject* plus = Plate(&gold->transform(), "Plus", {.anchor = {1.0f, 0.5f}, .offset = {-10.0f, 0.0f}, .size = {46.0f, 46.0f}}, kGreen, 23.0f);
  Label(&plus->transform(), "Label", {.size = {46.0f, 46.0f}}, {.text = "+", .size = 40.0f});

  pages.menuPage = page;
  pages.menuPageAnimation = menu;
}

// Builds the store with its two cards and close button. The controller's shopPage and menuPage
// stay unset here and are filled in by BuildMenuPages once the shop exists.
void BuildStorePage(Transform* canvas, MenuPages& pages) {
  GameObject* panel = nullptr;
  // PanelPage returns the full page and gives the inner panel through its last argument. The
  // controller goes on the page, the visible parts on the panel.
  GameObject* page = PanelPage(canvas, "StorePage", {760.0f, 540.0f}, {.key = "Store", .size = 52.0f, .color = kGold}, &panel);
  auto* store = page->AddComponent<StorePage>();
  Transform* p = &panel->transform();
  store->totalGoldText = GoldTotal(p, {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -100.0f}, .size = {300.0f, 60.0f}});

  // One store card: title and action are text keys, and x is the distance from the panel's centre.
  struct Card {
    const char* handler;
    float x;
    Color color;
    const char* title;
    const char* action;
    void (StorePage::*click)();
  };
  const Card cards[] = {
      {"Store_FreeGold_Click", -170.0f, kGreen, "Free Gold", "Watch Video", &StorePage::Store_FreeGold_Click},
      {"Store_TotalGold_Click", 170.0f, kBlue, "Packs", "Total Gold", &StorePage::Store_TotalGold_Click},
  };
  for (const Card& c : cards) {
    auto click = c.click;
    // The whole card is the button. At offsets of 170 either way and 300 wide, the cards leave 40
    // between them and 60 to each edge of the 760-wide panel.
    GameObject* card = ButtonWith(p, c.handler, {.offset = {c.x, -30.0f}, .size = {300.0f, 220.0f}}, c.color, {},
                                  [store, click] { (store->*click)(); });
    Transform* t = &card->transform();
    Label(t, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -12.0f}, .size = {280.0f, 48.0f}}, {.key = c.title, .size = 36.0f});
    // The coins stand at x = -40, 0 and 40 with y = 4, 16 and 4, so the middle one is raised. At
    // 70 wide, neighbours overlap by 30.
    for (int i = 0; i < 3; ++i) {
      Coin(t, "Coin" + std::to_string(i), {.offset = {-40.0f + 40.0f * static_cast<float>(i), 4.0f + 12.0f * static_cast<float>(i % 2)},
                                           .size = {70.0f, 70.0f}});
    }
    // Looks like a button but is only a plate with a label; the click belongs to the card around
    // it.
    GameObject* action = Plate(t, "Action", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 14.0f}, .size = {250.0f, 52.0f}}, kBackplate, 16.0f);
    Label(&action->transform(), "Label", {.size = {240.0f, 48.0f}}, {.key = c.action, .size = 26.0f});
    store->allBtns.push_back(card);
  }
  // Added after the cards, so the list holds free gold at 0, total gold at 1 and close at 2.
  store->allBtns.push_back(ButtonWith(p, "StorePage_Close_Click", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 28.0f}, .size = {240.0f, 64.0f}},
                                      kRed, {.key = "Close", .size = 30.0f}, [store] { store->StorePage_Close_Click(); }));
  pages.storePage = page;
  pages.store = store;
}

// Builds the page where a gift is opened. The present and the reward both sit near the panel's
// centre, so only one of them is meant to be seen at a time.
void BuildGiftClaimPage(Transform* canvas, MenuPages& pages) {
  GameObject* panel = nullptr;
  GameObject* page = PanelPage(canvas, "GiftClaimPage", {640.0f, 580.0f}, {.key = "Gift Box", .size = 52.0f, .color = kGold}, &panel);
  auto* claim = page->AddComponent<GiftClaimHandler>();
  Transform* p = &panel->transform();
  // No gold-change follower here: the claim counts this total up by itself.
  claim->textTotalGold = GoldTotal(p, {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -96.0f}, .size = {300.0f, 60.0f}}, false);

  claim->coinEffect = CoinBurst(p, "CoinEffect", 200.0f, 14);
  claim->giftBox = Present(p, "GiftBox", {.offset = {0.0f, -20.0f}, .size = {190.0f, 190.0f}});
  claim->rewardCoins = Coin(p, "RewardCoins", {.offset = {0.0f, 10.0f}, .size = {150.0f, 150.0f}});
  // A child of the coin, so the amount is hidden and shown together with it. The coin reaches 75
  // below its centre and the text starts at 82, just under it.
  claim->textReward = Label(&claim->rewardCoins->transform(), "TextReward", {.offset = {0.0f, -112.0f}, .size = {300.0f, 60.0f}},
                            {.text = "0", .size = 50.0f, .color = kGold});
  // The page starts with the closed present showing; the controller holds both objects and can
  // swap them.
  claim->rewardCoins->SetActive(false);
  // The name ClaimClick is also what the back key is wired to in BuildMenuPages, so the two
  // strings have to change together.
  claim->claimBtn = ButtonWith(p, "ClaimClick", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 30.0f}, .size = {280.0f, 80.0f}}, kGreen,
                               {.key = "Claim", .size = 40.0f}, [claim] { claim->ClaimClick(); });
  pages.giftClaimPage = page;
  pages.giftClaim = claim;
}

// Uses PopupRoot and makes its own title, because the title is one of the separate elements handed
// to the controller in allUI. That list holds seven entries counted from 0, with the panel first
// and the claim button last.
void BuildWelcomeBonusPage(Transform* canvas, MenuPages& pages) {
  GameObject* panel = nullptr;
  GameObject* page = PopupRoot(canvas, "WelcomeBonusPage", {620.0f, 600.0f}, &panel);
  auto* bonus = page->AddComponent<WelcomeBonusPageAnimation>();
  Transform* p = &panel->transform();
  // Label returns the text component, while allUI holds game objects, hence the step to its
  // gameObject here and for the amount and the gold caption.
  GameObject* title = &Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -24.0f}, .size = {580.0f, 70.0f}},
                             {.key = "Welcome Bonus", .size = 54.0f, .color = kGold})
                           ->gameObject();
  // Same centre as the coin and created before it, so the glow lies behind. A radius of 125 on a
  // side of 250 makes it a disc that shows 50 units around the coin.
  GameObject* glow = Plate(p, "Glow", {.offset = {0.0f, 75.0f}, .size = {250.0f, 250.0f}}, {1.0f, 0.9f, 0.5f, 0.3f}, 125.0f);
  GameObject* coin = Coin(p, "Coin", {.offset = {0.0f, 75.0f}, .size = {150.0f, 150.0f}});
  // The number is taken from the controller's own constant, so the text follows when the bonus
  // changes.
  GameObject* amount = &Label(p, "Amount", {.offset = {0.0f, -95.0f}, .size = {300.0f, 80.0f}},
                              {.text = std::to_string(WelcomeBonusPageAnimation::kBonus), .size = 70.0f, .color = kGold})
                            ->gameObject();
  GameObject* gold = &Label(p, "Gold", {.offset = {0.0f, -150.0f}, .size = {300.0f, 50.0f}}, {.key = "Gold", .size = 36.0f})->gameObject();
  GameObject* claim = ButtonWith(p, "WelcomeBonus_Claim_Click", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 34.0f}, .size = {280.0f, 84.0f}},
                                 kGreen, {.key = "Claim", .size = 42.0f}, [bonus] { bonus->WelcomeBonus_Claim_Click(); });
  // Element 6 is the one that pulses: the claim button.
  bonus->allUI = {panel, title, glow, coin, amount, gold, claim};
  pages.welcomeBonusPage = page;
  pages.welcomeBonus = bonus;
}

// The music sits on an object of its own outside the canvas, so switching pages off doesn't touch
// it.
GameObject* MenuMusic() {
  GameObject* holder = GameObject::Create("SoundManager");
  auto* music = holder->AddComponent<engine::AudioSource>();
  music->SetClip(engine::AudioClipLibrary::Get("menu_bg"));
  music->SetLoop(true);
  music->SetVolume(0.6f);
  music->SetGroup(engine::AudioSource::Group::Music);
  // Play on awake works here because construction is still open: the clip, loop, volume and group
  // are in place before the source wakes.
  music->SetPlayOnAwake(true);
  return holder;
}

}  // namespace

// Runs in three stages: build the pages, link them, then switch them off and wire the back key.
// The result holds plain pointers to objects made through the engine.
MenuPages BuildMenuPages() {
  engine::Engine& engine = engine::Engine::Current();
  // Fields are wired after each AddComponent: nothing may wake before the whole tree exists.
  engine.BeginConstruction();

  MenuPages pages;
  pages.canvas = GameObject::Create("MenuCanvas");
  auto* canvas = pages.canvas->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({1280.0f, 720.0f});
  Transform* root = &pages.canvas->transform();
  pages.menuManager = pages.canvas->AddComponent<MenuManager>();
  pages.soundManager = MenuMusic();

  // The menu page must come first, because the cross promotion hangs under it and the pages
  // created later have to lie over it. The loading page is made last so that it covers the others.
  BuildMenuPage(root, pages);
  promotion::BuildCrossPromotion(&pages.menuPage->transform());
  BuildStorePage(root, pages);
  pages.shopPage = BuildShopPage(canvas->rectTransform());
  // The shop's builder returns only the page object, so its controller is fetched from that object
  // for the links below.
  pages.shop = pages.shopPage->GetComponent<ShopPage>();
  pages.languagePage = BuildLanguagePage(root);
  BuildGiftClaimPage(root, pages);
  BuildWelcomeBonusPage(root, pages);
  pages.loadingPage = BuildLoadingPage(root).page;

  MenuPageAnimation* menu = pages.menuPageAnimation;
  // These links are set after the last builder has run. Set any earlier, some would still be null,
  // as the shop page is built after the menu and the store.
  menu->shopPage = pages.shopPage;
  menu->storePage = pages.storePage;
  menu->languageChangePage = pages.languagePage;
  pages.store->shopPage = pages.shopPage;
  pages.store->menuPage = pages.menuPage;

  MenuManager* manager = pages.menuManager;
  // The loading page is left out of this list and kept in a field of its own, so the loop below
  // doesn't switch it off.
  manager->allPages = {pages.menuPage, pages.storePage, pages.shopPage, pages.languagePage, pages.giftClaimPage, pages.welcomeBonusPage};
  manager->loadingPage = pages.loadingPage;
  manager->soundManager = pages.soundManager;
  manager->welcomeBonusPage = pages.welcomeBonusPage;
  // Done before construction ends, so none of the listed pages starts out visible; showing one is
  // a separate, later step.
  for (GameObject* page : manager->allPages) page->SetActive(false);
  // The back key closes the page over the menu with its own button; the single-button pages
  // close through it.
  OnBackPress(pages.storePage, {"StorePage_Close_Click"});
  // The strings in these calls are the object names given to ButtonWith in the page builders.
  // Renaming a button there means renaming it here too.
  OnBackPress(pages.giftClaimPage, {"ClaimClick"});
  OnBackPress(pages.welcomeBonusPage, {"WelcomeBonus_Claim_Click"});

  // Must stay after the last assignment, since from here on the components may wake and use the
  // fields set above.
  engine.EndConstruction();
  return pages;
}

}  // namespace content::mainmenu
