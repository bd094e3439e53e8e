/*
 * Builds the garage popup, hidden, and hands its parts to a TrainUpgradeController placed on the
 * page root. The panel holds a title, a gold total, a close button, two tabs and two sets of train
 * tiles that occupy the same area. The set builders append to the controller's parallel lists in
 * tile order, so position i in those lists and the i captured by a click handler mean the same
 * train. The controller must exist before the tabs and sets are built, because they read its
 * colours and their handlers capture its pointer.
 */
#include "content/pages/RunPageBuilders.h"

#include <string>

#include "content/pages/Widgets.h"
#include "menu/trainlist/TrainUpgradeController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/effects/CoinsUpdate.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace widgets;

namespace {

// Indexed by tile number in BuildRegularSet, whose loop runs to 12, so the table needs an entry
// for each regular tile.
constexpr Color kTrainColours[] = {
    Color::FromRgb(0xd94a3a), Color::FromRgb(0x3a7bd9), Color::FromRgb(0xe0b234), Color::FromRgb(0x3aa865),
    Color::FromRgb(0x8a4fd0), Color::FromRgb(0xe07a2f), Color::FromRgb(0x2fb7c4), Color::FromRgb(0xc43a8a),
    Color::FromRgb(0x7a8a3a), Color::FromRgb(0xb0b8c8), Color::FromRgb(0x4a4fb0), Color::FromRgb(0xa05a2c),
};
// One body colour per premium tile; the loop in BuildPremiumSet reads indices 0 to 2.
constexpr Color kPremiumColours[] = {Color::FromRgb(0xffd24a), Color::FromRgb(0xe8e8f0), Color::FromRgb(0x2a2a32)};
constexpr Color kGlowColour{1.0f, 0.84f, 0.3f, 0.9f};

/// A small train seen from the side: a body with windows and wheels.
void TrainPicture(Transform* parent, Color body, float width) {
  // Everything below scales from width, so one routine serves both tile kinds: width 112 gives a
  // body 47.04 high, width 210 one 88.2 high.
  const float height = width * 0.42f;
  GameObject* train = Plate(parent, "Train", {.offset = {0.0f, 8.0f}, .size = {width, height}}, body, height * 0.3f);
  Transform* t = &train->transform();
  // An anchor is also the pivot, so each offset places a window's top-left corner. The left edges
  // fall at 0.1, 0.38 and 0.66 of the width; with windows 0.2 wide that leaves gaps of 0.08.
  for (int i = 0; i < 3; ++i) {
    Plate(t, "Window" + std::to_string(i),
          {.anchor = {0.0f, 1.0f}, .offset = {width * (0.1f + 0.28f * static_cast<float>(i)), -height * 0.18f},
           .size = {width * 0.2f, height * 0.34f}},
          Color::FromRgb(0xcfe8ff), 4.0f);
  }
  // The bottom-left pivot, lowered by 0.16 of the height, leaves half of each 0.32-high wheel
  // below the body. The corner radius is half the size, which makes the square plate round.
  for (int i = 0; i < 3; ++i) {
    Plate(t, "Wheel" + std::to_string(i),
          {.anchor = {0.0f, 0.0f}, .offset = {width * (0.12f + 0.3f * static_cast<float>(i)), -height * 0.16f},
           .size = {height * 0.32f, height * 0.32f}},
          kPanelDark, height * 0.16f);
  }
}

/// A padlock: a shackle over a body.
GameObject* LockIcon(Transform* parent, const Place& place) {
  GameObject* lock = Element(parent, "Lock", place);
  // The parts are sized from the width alone; the height only sets how far apart they sit. At 30
  // by 34 the shackle reaches 19.8 down from the top and the body 18.6 up from the bottom, so they
  // overlap by 4.4. A much taller place would pull them apart.
  const float w = place.size.x;
  GameObject* shackle = Plate(&lock->transform(), "Shackle", {.anchor = {0.5f, 1.0f}, .size = {w * 0.66f, w * 0.66f}}, kSteel,
                              w * 0.33f);
  // The hole is a painted disc, not a cut-out, so it shows the dark panel colour whatever tile
  // lies behind the lock.
  Plate(&shackle->transform(), "Hole", {.size = {w * 0.36f, w * 0.36f}}, kPanelDark, w * 0.18f);
  Plate(&lock->transform(), "Body", {.anchor = {0.5f, 0.0f}, .size = {w, w * 0.62f}}, kGoldDark, w * 0.12f);
  return lock;
}

// Fills the regular half of the controller. The handlers keep a plain pointer to c, which is a
// component of the page these tiles belong to.
void BuildRegularSet(Transform* panel, TrainUpgradeController& c) {
  c.mRegularSet = Element(panel, "RegularSet", {.offset = {0.0f, -40.0f}, .size = {1060.0f, 480.0f}});
  Transform* set = &c.mRegularSet->transform();
  TrainUpgradeController* ctrl = &c;
  for (int i = 0; i < 12; ++i) {
    // Six columns 168 apart in two rows: i = 8 is column 2 of the second row, so x = -420 + 336 =
    // -84 and y = -10.
    const float x = -420.0f + 168.0f * static_cast<float>(i % 6);
    const float y = i < 6 ? 140.0f : -10.0f;
    // The glow shares the tile's centre and is 12 larger each way, so a rim of 6 shows around it.
    // It is made before the tile so that the tile can lie over it.
    GameObject* glow = Plate(set, "Glow" + std::to_string(i), {.offset = {x, y}, .size = {160.0f, 140.0f}}, kGlowColour, 22.0f);
    glow->SetActive(false);
    c.mRegularPacksGlow.push_back(glow);
    GameObject* tile = ButtonWith(set, "RegularTrainClick" + std::to_string(i), {.offset = {x, y}, .size = {148.0f, 128.0f}},
                                  c.mRegularLockedColor, {.text = std::to_string(i + 1), .size = 26.0f}, [ctrl, i] {
                                    // The handler gets the zero-based index while the label shows
                                    // i + 1: the tile marked 7 calls RegularTrainClick(6).
                                    ctrl->RegularTrainClick(i);
                                  });
    // The number sits in the corner so the train picture has the middle.
    auto* number = tile->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    // Child 0 is the label ButtonWith has just made. This lookup must stay ahead of any change
    // that puts another child first; the picture and lock are added afterwards. With both anchors
    // on one point, the size delta is the label's actual size.
    number->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    number->SetPivot({0.0f, 1.0f});
    number->SetSizeDelta({40.0f, 34.0f});
    number->SetAnchoredPosition({6.0f, -2.0f});
    TrainPicture(&tile->transform(), kTrainColours[i], 112.0f);
    // ButtonWith has already painted the tile, so the Image is there to be found. The list keeps
    // the background image, not the tile object.
    c.mRegularPacks.push_back(tile->GetComponent<engine::Image>());
    // Regular locks start visible, matching the locked colour the tiles are built with.
    c.mRegularLockIcons.push_back(
        LockIcon(&tile->transform(), {.anchor = {1.0f, 1.0f}, .offset = {-8.0f, -8.0f}, .size = {30.0f, 34.0f}}));
  }

  // Unlock, Select, Selected and Watch Video all take this one place, and all are left active
  // here. Which of them shows is not decided in this function.
  const Place slot{.offset = {-120.0f, -160.0f}, .size = {330.0f, 84.0f}};
  c.mButtonUnlock = ButtonWith(set, "RegularUnlockClick", slot, kGreen, {.key = "Unlock", .size = 32.0f}, [ctrl] {
    ctrl->RegularUnlockClick();
  });
  auto* unlockLabel = c.mButtonUnlock->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
  // The label is as wide as the button, so it is moved left to make room. Measured from the
  // button's centre, the coin spans 18 to 54 and the cost box 43 to 153; the cost is
  // right-aligned, which keeps short figures clear of the coin.
  unlockLabel->SetAnchoredPosition({-70.0f, 0.0f});
  Coin(&c.mButtonUnlock->transform(), "Coin", {.anchor = {0.5f, 0.5f}, .offset = {36.0f, 0.0f}, .size = {36.0f, 36.0f}});
  c.mTextTrainCost = Label(&c.mButtonUnlock->transform(), "Cost", {.anchor = {1.0f, 0.5f}, .offset = {-12.0f, 0.0f}, .size = {110.0f, 60.0f}},
                           {.text = "/0", .size = 30.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleRight});

  c.mButtonAvailable = ButtonWith(set, "RegularAvailableClick", slot, kBlue, {.key = "Select", .size = 34.0f}, [ctrl] {
    ctrl->RegularAvailableClick();
  });
  // A plate without a Button component, so the chosen train's marker has no click handler.
  c.mButtonSelected = Plate(set, "Selected", slot, kPanelDark, 25.0f);
  Label(&c.mButtonSelected->transform(), "Label", {.size = slot.size}, {.key = "Selected", .size = 34.0f, .color = kGold});

  c.mButtonVideoUnlock = ButtonWith(set, "RegularVideoUnlockClick", slot, engine::Color::FromRgb(0xff8a2a),
                                    {.key = "Watch Video", .size = 28.0f}, [ctrl] { ctrl->RegularVideoUnlockClick(); });
  auto* videoLabel = c.mButtonVideoUnlock->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
  videoLabel->SetAnchoredPosition({-50.0f, 0.0f});
  // This box ends 62 from the button's right edge, exactly where the next one begins (12 + 50).
  // Right alignment here and left alignment there make the two texts meet and read as one, \"0\"
  // and \"/0\" as 0/0.
  c.mTextVideoCount = Label(&c.mButtonVideoUnlock->transform(), "Watched", {.anchor = {1.0f, 0.5f}, .offset = {-62.0f, 0.0f}, .size = {50.0f, 60.0f}},
                            {.text = "0", .size = 30.0f, .alignment = engine::Text::Alignment::MiddleRight});
  c.mTextTotalVideoCount = Label(&c.mButtonVideoUnlock->transform(), "Required", {.anchor = {1.0f, 0.5f}, .offset = {-12.0f, 0.0f}, .size = {50.0f, 60.0f}},
                                 {.text = "/0", .size = 30.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleLeft});

  // The object name repeats the spelling of the controller's method, so a lookup by name has to
  // use this exact form.
  ButtonWith(set, "RegualarRewardVideoClick", {.offset = {250.0f, -160.0f}, .size = {260.0f, 84.0f}}, kGreen,
             {.key = "Free Gold", .size = 30.0f}, [ctrl] { ctrl->RegualarRewardVideoClick(); });
}

// Unlike the regular set, where one slot serves all twelve tiles, each premium tile has its own
// Select button and marker, kept in lists by index. The tile itself is a plain plate, so clicks go
// through the button beneath it.
void BuildPremiumSet(Transform* panel, TrainUpgradeController& c) {
  c.mPremiumSet = Element(panel, "PremiumSet", {.offset = {0.0f, -40.0f}, .size = {1060.0f, 480.0f}});
  Transform* set = &c.mPremiumSet->transform();
  TrainUpgradeController* ctrl = &c;
  for (int i = 0; i < 3; ++i) {
    const float x = -330.0f + 330.0f * static_cast<float>(i);
    GameObject* tile = Plate(set, "PremiumTile" + std::to_string(i), {.offset = {x, 50.0f}, .size = {290.0f, 250.0f}},
                             c.mPremiumUnLockedColor, 26.0f);
    Label(&tile->transform(), "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -8.0f}, .size = {270.0f, 44.0f}},
          {.key = "Premium", .size = 28.0f, .color = kGold});
    TrainPicture(&tile->transform(), kPremiumColours[i], 210.0f);
    c.mPremiumPacks.push_back(tile->GetComponent<engine::Image>());
    GameObject* lock = LockIcon(&tile->transform(), {.anchor = {1.0f, 1.0f}, .offset = {-10.0f, -10.0f}, .size = {34.0f, 38.0f}});
    // Premium locks start hidden, in step with the unlocked colour given to the tile.
    lock->SetActive(false);
    c.mPremiumLockIcons.push_back(lock);

    const Place button{.offset = {x, -150.0f}, .size = {240.0f, 80.0f}};
    c.mPremiumButtonAvailable.push_back(ButtonWith(set, "PremiumAvailableClick" + std::to_string(i), button, kBlue,
                                                   {.key = "Select", .size = 32.0f}, [ctrl, i] { ctrl->PremiumAvailableClick(i); }));
    // The marker has the same place as the Select button and starts hidden, so at first only
    // Select shows there.
    GameObject* marker = Plate(set, "PremiumSelected" + std::to_string(i), button, kPanelDark, 24.0f);
    Label(&marker->transform(), "Label", {.size = button.size}, {.key = "Selected", .size = 32.0f, .color = kGold});
    marker->SetActive(false);
    c.mPremiumButtonSelected.push_back(marker);
  }
}

}  // namespace

TrainSelectionPage BuildTrainSelectionPage(Transform* parent) {
  GameObject* panel = nullptr;
  GameObject* page = PopupRoot(parent, "TrainSelectionPage", {1180.0f, 660.0f}, &panel);
  Transform* p = &panel->transform();
  // The tab and tile colours used further down are the controller's own initial values; nothing
  // here sets them.
  auto* c = page->AddComponent<TrainUpgradeController>();
  c->mRegularLockedSprite = "sprites/tile_locked.png";
  c->mRegularUnLockedSprite = "sprites/tile_unlocked.png";
  c->mRegularSelectedSprite = "sprites/tile_selected.png";
  c->mPremiumLockedSprite = "sprites/premium_locked.png";
  c->mPremiumUnLockedSprite = "sprites/premium_unlocked.png";

  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -14.0f}, .size = {500.0f, 60.0f}},
        {.key = "Garage", .size = 46.0f, .color = kGold});
  GameObject* goldPlate = Plate(p, "GoldPanel", {.anchor = {0.0f, 1.0f}, .offset = {24.0f, -18.0f}, .size = {220.0f, 58.0f}},
                                kPanelDark, 16.0f);
  Coin(&goldPlate->transform(), "Coin", {.anchor = {0.0f, 0.5f}, .offset = {10.0f, 0.0f}, .size = {40.0f, 40.0f}});
  engine::Text* total = Label(&goldPlate->transform(), "TotalGold", {.anchor = {0.0f, 0.5f}, .offset = {60.0f, 0.0f}, .size = {150.0f, 50.0f}},
                              {.text = "0", .size = 32.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  // CoinsUpdate goes on the object that carries the Text, as GoldTotal in Widgets.cpp does; the
  // \"0\" is only the starting text.
  total->gameObject().AddComponent<CoinsUpdate>();
  ButtonWith(p, "CloseClick", {.anchor = {1.0f, 1.0f}, .offset = {-20.0f, -18.0f}, .size = {150.0f, 58.0f}}, kRed,
             {.key = "Close", .size = 28.0f}, [c] { c->CloseClick(); });

  // The regular tab gets the open colour because its set is the one left active below; change both
  // together.
  GameObject* regularTab =
      ButtonWith(p, "RegularTabClick", {.anchor = {0.5f, 1.0f}, .offset = {-120.0f, -90.0f}, .size = {220.0f, 56.0f}},
                 c->mTabOpenColor, {.key = "Regular", .size = 28.0f}, [c] { c->RegularTabClick(); });
  GameObject* premiumTab =
      ButtonWith(p, "PremiumTabClick", {.anchor = {0.5f, 1.0f}, .offset = {120.0f, -90.0f}, .size = {220.0f, 56.0f}},
                 c->mTabClosedColor, {.key = "Premium", .size = 28.0f}, [c] { c->PremiumTabClick(); });
  c->mRegularTab = regularTab->GetComponent<engine::Image>();
  c->mPremiumTab = premiumTab->GetComponent<engine::Image>();

  // Both builders must run before the next step, since mPremiumSet is assigned inside
  // BuildPremiumSet.
  BuildRegularSet(p, *c);
  BuildPremiumSet(p, *c);
  c->mPremiumSet->SetActive(false);

  // PopupRoot, unlike PanelPage, returns an active root, so the page has to be hidden here.
  page->SetActive(false);
  return {.page = page, .controller = c};
}

}  // namespace content
