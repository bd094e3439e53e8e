/*
 * Builds the whole interface of the run on one 1280 x 720 canvas and returns pointers to its
 * parts. BuildGamePlayPages creates the canvas with its PopupsHandler, then passes the handler and
 * a GamePlayPages through the local builders, which fill in the fields; further pages come from
 * builders in other headers. At the end the collected pointers are copied to the handler and the
 * back key is wired, all inside one construction bracket. Later siblings draw over earlier ones,
 * so the order of the calls decides which page covers which.
 */
#include "content/pages/GamePlayPages.h"

#include <string>
#include <utility>
#include <vector>

#include "content/pages/RunPageBuilders.h"
#include "content/pages/Widgets.h"
#include "content/pages/common/LoadingPage.h"
#include "content/pages/common/AgeConfirmationPage.h"
#include "content/pages/common/RatePrompt.h"
#include "content/pages/common/SettingsPage.h"
#include "content/pages/popups/RunPopups.h"
#include "content/pages/CrossPromotion.h"
#include "localisation/UITextObserver.h"
#include "outcome/PopupsHandler.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/effects/CoinCollectionEffect.h"
#include "run/effects/CoinsUpdate.h"
#include "run/effects/GoldAddingEffect.h"
#include "run/effects/IntroCountDown.h"
#include "platform/ui/StackManager.h"
#include "services/startup/LaodingPage.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using widgets::ButtonWith;
using widgets::Coin;
using widgets::Element;
using widgets::FullScreen;
using widgets::Label;
using widgets::Paint;
using widgets::Place;
using widgets::Plate;
using widgets::Words;

// Translucent, so the scene shows through the plates, the help texts and the win banner.
constexpr Color kBackplate{0.04f, 0.06f, 0.10f, 0.62f};
using widgets::kGold;
using widgets::kGoldDark;
using widgets::kShade;
using widgets::kWhite;
constexpr Color kButton = Color::FromRgb(0x2f8f4e);
constexpr Color kButtonBlue = Color::FromRgb(0x2f6fd0);
constexpr Color kButtonRed = Color::FromRgb(0xc8463b);
constexpr Color kBooster = Color::FromRgb(0xff8a2a);
constexpr Color kMagnet = Color::FromRgb(0x3fc1ff);

/// A power-up bar: a translucent plate with a coloured bar whose local x scale of 3 is full.
GameObject* PowerBar(Transform* parent, std::string name, float y, Color color, const Words& title,
                     GameObject** bar) {
  // The title ends at 10 + 114 = 124 and the bar starts at 128. At scale 3 the bar is 120 wide and
  // ends at 248, which is 12 short of the plate's edge. A wider title or bar has to keep within
  // these limits.
  GameObject* ui = Plate(parent, std::move(name), {.anchor = {0.0f, 1.0f}, .offset = {24.0f, y}, .size = {260.0f, 56.0f}},
                         kBackplate, 14.0f);
  // The title has room for the longest wording on one line ("Ускорение"); the bar, full at
  // three times its width, ends inside the plate.
  Label(&ui->transform(), "Title", {.anchor = {0.0f, 0.5f}, .offset = {10.0f, 0.0f}, .size = {114.0f, 40.0f}}, title);
  *bar = Plate(&ui->transform(), "Bar", {.anchor = {0.0f, 0.5f}, .offset = {128.0f, 0.0f}, .size = {40.0f, 18.0f}},
               color, 6.0f);
  (*bar)->transform().SetLocalScale({3.0f, 1.0f, 1.0f});
  // Only the plate is switched off; the bar inside keeps its full scale, and the caller gets both,
  // one returned and one through bar.
  ui->SetActive(false);
  return ui;
}

// Children are made from back to front. Most results go into pages and reach the handler later,
// but the pause page, its button holders and the sound button are written straight to the handler,
// since pages does not carry them.
void BuildGamePlayPage(Transform* canvas, GamePlayPages& pages, PopupsHandler* handler) {
  GameObject* page = FullScreen(canvas, "GamePlayPage");
  Transform* root = &page->transform();

  // First child of the page, so the tint lies under the plates and buttons and does not colour
  // them.
  pages.blurEffectImage = FullScreen(root, "BlurEffectImage");
  Paint(pages.blurEffectImage, {0.75f, 0.9f, 1.0f, 0.18f});
  pages.blurEffectImage->SetActive(false);

  // Gold of the run, top left, with the coin the flying coins land on.
  GameObject* goldPlate = Plate(root, "GoldPanel", {.anchor = {0.0f, 1.0f}, .offset = {24.0f, -20.0f}, .size = {210.0f, 64.0f}},
                                kBackplate, 18.0f);
  pages.goldCoinEffectPlayArea =
      Coin(&goldPlate->transform(), "GoldCoinIcon", {.anchor = {0.0f, 0.5f}, .offset = {10.0f, 0.0f}, .size = {46.0f, 46.0f}});
  // Counters start from a literal .text, while wording is given as a .key.
  pages.goldCollected = Label(&goldPlate->transform(), "GoldCollected",
                              {.anchor = {0.0f, 0.5f}, .offset = {66.0f, 0.0f}, .size = {134.0f, 56.0f}},
                              {.text = "0", .size = 40.0f, .alignment = engine::Text::Alignment::MiddleLeft});

  // Passengers, top centre.
  GameObject* passengerPlate = Plate(root, "PassengerPanel", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -20.0f}, .size = {240.0f, 86.0f}},
                                     kBackplate, 18.0f);
  Label(&passengerPlate->transform(), "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -4.0f}, .size = {220.0f, 30.0f}},
        {.key = "Passengers", .size = 22.0f, .color = kGold});
  pages.passengerValue = Label(&passengerPlate->transform(), "PassengerValue",
                               {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 4.0f}, .size = {220.0f, 52.0f}},
                               {.text = "0/2", .size = 42.0f});

  // On a plate: the label sits against a bright sky.
  pages.mTextBonusLevel = Plate(root, "TextBonusLevel", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -116.0f}, .size = {300.0f, 52.0f}},
                                kBackplate, 16.0f);
  Label(&pages.mTextBonusLevel->transform(), "Label", {.size = {290.0f, 48.0f}}, {.key = "Bonus Level", .size = 34.0f, .color = kGold});
  pages.mTextBonusLevel->SetActive(false);

  // This notice and the gold passenger one share the same spot, 170 above the centre. If both are
  // active, the gold passenger one, made later and wider, covers this one.
  pages.imageKingOnBoard = Plate(root, "ImageKingOnBoard", {.offset = {0.0f, 170.0f}, .size = {420.0f, 70.0f}}, kBackplate, 20.0f);
  Label(&pages.imageKingOnBoard->transform(), "Label", {.size = {400.0f, 60.0f}}, {.key = "King On Board", .size = 36.0f, .color = kGold});
  pages.imageKingOnBoard->SetActive(false);
  pages.imageGoldPassengerOnBoard =
      Plate(root, "ImageGoldPassengerOnBoard", {.offset = {0.0f, 170.0f}, .size = {460.0f, 70.0f}}, kBackplate, 20.0f);
  Label(&pages.imageGoldPassengerOnBoard->transform(), "Label", {.size = {440.0f, 60.0f}},
        {.key = "Gold Passenger On Board", .size = 34.0f, .color = kGold});
  pages.imageGoldPassengerOnBoard->SetActive(false);

  // Stacked under the gold plate, which ends at -84: the boost bar covers -100 to -156 and the
  // magnet bar starts at -166. A taller PowerBar would need both offsets changed.
  pages.boosterUI = PowerBar(root, "BoosterUI", -100.0f, kBooster, {.key = "Boost", .size = 20.0f}, &pages.boosterImage);
  pages.magnetUI = PowerBar(root, "MagnetUI", -166.0f, kMagnet, {.key = "Magnet", .size = 20.0f}, &pages.magnetImage);

  // The run's control buttons, in the count-down's order.
  // The horn's sound belongs to the button; the page manager's handler only punches the
  // button and reports the press.
  pages.hornBtn = ButtonWith(root, "Horn_Click", {.anchor = {1.0f, 0.0f}, .offset = {-30.0f, 30.0f}, .size = {120.0f, 120.0f}},
                             kGoldDark, {.key = "Horn", .size = 30.0f}, [handler] {
                               // Looks the button up through the handler when pressed, because the
                               // button does not exist yet while this callback is being made. With
                               // no button or no audio source the sound is skipped, but the press
                               // is still reported.
                               if (auto* horn = handler->hornBtn ? handler->hornBtn->GetComponent<engine::AudioSource>() : nullptr) horn->Play();
                               handler->Horn_Click();
                             });
  pages.hornBtn->AddComponent<engine::AudioSource>()->SetClip(engine::AudioClipLibrary::Get("horn"));
  // Ends 130 from the right edge, 16 clear of the pause button, which takes up 24 to 114. It is
  // kept only in gamePlayBtns, so there is no separate field for it.
  GameObject* freeGold =
      ButtonWith(root, "GamePlay_FreeGold_Click", {.anchor = {1.0f, 1.0f}, .offset = {-130.0f, -20.0f}, .size = {170.0f, 64.0f}},
                 kButton, {.key = "Free Gold", .size = 26.0f}, [handler] { handler->GamePlay_FreeGold_Click(); });
  // The pause page covers the horn and the free gold; the pause button, made after it, stays
  // on top and resumes.
  handler->pausePageBG = FullScreen(root, "PausePageBG");
  // Taking presses is what makes the cover work: the horn and free gold buttons beneath get none
  // while the page is open.
  Paint(handler->pausePageBG, kShade)->SetRaycastTarget(true);
  // Closed means a height scale of 0, not inactive. The object stays active, so code that shows it
  // has to restore the scale; SetActive alone changes nothing visible.
  handler->pausePageBG->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
  Label(&handler->pausePageBG->transform(), "Title", {.offset = {0.0f, 170.0f}, .size = {500.0f, 80.0f}},
        {.key = "Paused", .size = 56.0f});
  // The member named handler is the button's object name, not the PopupsHandler that the callbacks
  // capture.
  struct PauseButton {
    const char* handler;
    Color color;
    Words words;
    std::function<void()> onClick;
  };
  // The order matters twice: it sets the position from top to bottom, and the loop below knows the
  // sound button by its index, 2. A new entry also needs the loop's count raised.
  const PauseButton pauseButtons[] = {
      {"Pause_Retry_Click", kButtonBlue, {.key = "Retry", .size = 32.0f}, [handler] { handler->Pause_Retry_Click(); }},
      {"Pause_Exit_Click", kButtonRed, {.key = "Exit", .size = 32.0f}, [handler] { handler->Pause_Exit_Click(); }},
      {"Pause_SoundOnOff_Click", kButton, {.key = "Sound", .size = 32.0f}, [handler] { handler->Pause_SoundOnOff_Click(); }},
  };
  // The rows are centred at 60, -40 and -140; with buttons 80 high that leaves 20 between them.
  for (int i = 0; i < 3; ++i) {
    const PauseButton& b = pauseButtons[i];
    // Each button sits in a holder of the same size. The holder is what gets scaled and listed in
    // pausePageBtns, so the button's own scale stays free for other use.
    GameObject* holder = Element(&handler->pausePageBG->transform(), std::string(b.handler) + "_Holder",
                                 {.offset = {0.0f, 60.0f - 100.0f * static_cast<float>(i)}, .size = {300.0f, 80.0f}});
    GameObject* button = ButtonWith(&holder->transform(), b.handler, {.size = {300.0f, 80.0f}}, b.color, b.words, b.onClick);
    if (i == 2) {
      handler->soundBtn = button;
      handler->soundOnOffTextures = {"sprites/sound_on.png", "sprites/sound_off.png"};
    }
    // Starts at nothing, so the button stays invisible even once the page around it has its height
    // back.
    holder->transform().SetLocalScale(Vector3::zero());
    handler->pausePageBtns.push_back(holder);
  }

  // The pause button above the pause page, so that it resumes.
  pages.pauseBtn = ButtonWith(root, "Pause_Click", {.anchor = {1.0f, 1.0f}, .offset = {-24.0f, -20.0f}, .size = {90.0f, 64.0f}},
                              kBackplate, {.text = "II", .size = 36.0f}, [handler] { handler->Pause_Click(); });
  // Has to be filled once all three buttons exist and before the count-down takes the list a few
  // lines below; otherwise it would receive null or missing entries.
  pages.gamePlayBtns = {pages.hornBtn, freeGold, pages.pauseBtn};

  // Made last on this page, so its figures draw over the plates, the pause page and the buttons.
  GameObject* countDown = FullScreen(root, "IntroCountDown");
  pages.introCountDown = countDown->AddComponent<IntroCountDown>();
  pages.introCountDown->gamePlayBtns = pages.gamePlayBtns;
  // The list keeps this order: 3, 2, 1 at indexes 0 to 2, then GO at 3. The label's object is
  // stored, not the text component, so a whole step can be switched on or off.
  for (const char* step : {"3", "2", "1"}) {
    pages.introCountDown->countDownText.push_back(
        &Label(&countDown->transform(), std::string("CountDown") + step, {.size = {300.0f, 220.0f}}, {.text = step, .size = 190.0f, .color = kGold})
             ->gameObject());
  }
  // The only step that is wording and not a figure, hence a key and a wider box.
  pages.introCountDown->countDownText.push_back(
      &Label(&countDown->transform(), "CountDownGO", {.size = {500.0f, 220.0f}}, {.key = "GO", .size = 170.0f, .color = kGold})
           ->gameObject());

  pages.gamePlayPage = page;
  page->SetActive(false);
}

// All five texts share one place near the bottom, so showing two at once would stack them on each
// other. They hang on the canvas and not on the gameplay page, so hiding that page does not hide
// them.
void BuildHelpTexts(Transform* canvas, GamePlayPages& pages) {
  const Place place{.anchor = {0.5f, 0.0f}, .offset = {0.0f, 150.0f}, .size = {900.0f, 70.0f}};
  const Words texts[] = {
      {.key = "Tap To Move Right", .size = 40.0f},
      {.key = "Tap To Move Left", .size = 40.0f},
      {.key = "Pick Up The Passengers", .size = 40.0f},
      {.key = "Collect The Coins", .size = 40.0f},
      {.key = "Tap To Switch Lane", .size = 44.0f, .color = kGold},
  };
  int index = 0;
  for (const Words& words : texts) {
    // The number in the name equals the index in pages.helpTexts: HelpText0 is the first text
    // above and HelpText4 the gold one. Reordering the table changes which text an index means.
    GameObject* plate = Plate(canvas, "HelpText" + std::to_string(index++), place, kBackplate, 20.0f);
    Label(&plate->transform(), "Label", {.size = place.size}, words);
    plate->SetActive(false);
    pages.helpTexts.push_back(plate);
  }
}

// The two effects hide differently. Flying coins are switched off one by one as well as through
// their holder, so activating the holder alone shows none; the adding effect's five coins stay
// active and appear together with theirs.
void BuildCoinEffects(Transform* canvas, GamePlayPages& pages) {
  pages.goldCoinEffect = FullScreen(canvas, "GoldCoinEffect");
  pages.coinCollectionEffect = pages.goldCoinEffect->AddComponent<CoinCollectionEffect>();
  // Enough coins that the last one lands before the effect hides itself.
  for (int i = 0; i < 16; ++i) {
    GameObject* coin = Coin(&pages.goldCoinEffect->transform(), "Coin" + std::to_string(i), {.size = {34.0f, 34.0f}});
    coin->SetActive(false);
    pages.coinCollectionEffect->mCoins.push_back(coin);
  }
  pages.goldCoinEffect->SetActive(false);

  pages.goldAddingEffect = FullScreen(canvas, "GoldAddingEffect");
  auto* burst = pages.goldAddingEffect->AddComponent<GoldAddingEffect>();
  for (int i = 0; i < 5; ++i) {
    // The left edges fall at 40, 58, 76, 94 and 112, so the 40 wide coins overlap in a row at the
    // top left, over the gold plate.
    burst->allImages.push_back(Coin(&pages.goldAddingEffect->transform(), "Gold" + std::to_string(i),
                                    {.anchor = {0.0f, 1.0f}, .offset = {40.0f + 18.0f * static_cast<float>(i), -30.0f}, .size = {40.0f, 40.0f}}));
  }
  pages.goldAddingEffect->SetActive(false);
}

// Banner and confetti go into one list, banner first, and are hidden together at the end. They are
// direct children of the canvas, so each has to be switched on by itself.
void BuildWinEffects(Transform* canvas, GamePlayPages& pages) {
  GameObject* banner = Plate(canvas, "WinBanner", {.offset = {0.0f, 200.0f}, .size = {560.0f, 90.0f}}, kBackplate, 24.0f);
  Label(&banner->transform(), "Label", {.size = {540.0f, 80.0f}}, {.key = "Congratulations", .size = 50.0f, .color = kGold});
  pages.winEffects.push_back(banner);
  const Color confetti[] = {Color::FromRgb(0xff5a5a), Color::FromRgb(0x5ad1ff), Color::FromRgb(0xffd34d),
                            Color::FromRgb(0x7dff7a), Color::FromRgb(0xd77bff), Color::FromRgb(0xff9f43)};
  // The scatter is computed, so it is the same every time. x runs from -520 to 525 in steps of 95,
  // and the heights repeat 120, 300, 240, 180. With twelve pieces and six colours, each colour
  // appears twice.
  for (int i = 0; i < 12; ++i) {
    const float x = -520.0f + 95.0f * static_cast<float>(i);
    const float y = 120.0f + 60.0f * static_cast<float>((i * 7) % 4);
    GameObject* piece = Plate(canvas, "Confetti" + std::to_string(i), {.offset = {x, y}, .size = {18.0f, 30.0f}},
                              confetti[i % 6], 4.0f);
    // Tilts stay within -45 to 44 degrees: piece 0 gets -45, piece 1 gets -8, piece 2 gets 29, and
    // piece 3 wraps around to -24.
    piece->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>((i * 37) % 90 - 45)});
    pages.winEffects.push_back(piece);
  }
  for (GameObject* effect : pages.winEffects) effect->SetActive(false);
}

// Buttons reach the game only through the captured handler, whose page fields are still empty at
// this point; the callbacks read nothing until pressed.
void BuildMenuPage(Transform* canvas, GamePlayPages& pages, PopupsHandler* handler) {
  GameObject* page = FullScreen(canvas, "MenuPage");
  GameObject* goldPlate = Plate(&page->transform(), "GoldPanel", {.anchor = {0.0f, 1.0f}, .offset = {24.0f, -20.0f}, .size = {230.0f, 64.0f}},
                                kBackplate, 18.0f);
  pages.goldCoinEffectMenu =
      Coin(&goldPlate->transform(), "GoldCoinIcon", {.anchor = {0.0f, 0.5f}, .offset = {10.0f, 0.0f}, .size = {46.0f, 46.0f}});
  engine::Text* total = Label(&goldPlate->transform(), "TotalGold", {.anchor = {0.0f, 0.5f}, .offset = {66.0f, 0.0f}, .size = {154.0f, 56.0f}},
                              {.text = "0", .size = 38.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  // Placed on the label's own object, next to the text component. No pointer to this total is kept
  // in pages, unlike goldCollected during the run.
  total->gameObject().AddComponent<CoinsUpdate>();
  pages.menuStartBtn = ButtonWith(&page->transform(), "MenuStartClick", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 90.0f}, .size = {320.0f, 110.0f}},
                                  kButton, {.key = "Play", .size = 54.0f}, [handler] { handler->MenuStartClick(); });
  ButtonWith(&page->transform(), "MenuSettingsClick", {.anchor = {0.0f, 0.0f}, .offset = {24.0f, 24.0f}, .size = {240.0f, 70.0f}},
             kButtonBlue, {.key = "Settings", .size = 26.0f}, [handler] { handler->MenuSettingsClick(); });
  // The achievements part needs a RectTransform by reference, so the result of GetComponent is
  // dereferenced unchecked; this relies on FullScreen having given the page one.
  BuildMenuAchievements(*page->GetComponent<engine::RectTransform>(), [handler] { handler->MenuUpgradeClick(); });
  pages.menuPage = page;
  page->SetActive(false);
}

// The back key closes the top-most page open, with the button a player would press there; the
// run's menu page goes back to the main menu, and only the main menu offers to leave the game.
void WireBackKey(const GamePlayPages& pages, PopupsHandler* handler) {
  // The menu page has no button that goes back, so it gets a direct callback instead of a button
  // name.
  widgets::OnBack(pages.menuPage, [handler] { handler->MenuBackClick(); });
  // Pairs each page with the names of the buttons the back key may press. The page pointers are
  // copied while the table is built, so every field used here must be filled already. The names
  // must match those given by the page builders; Pause_Click, for example, is set in
  // BuildGamePlayPage.
  const struct {
    GameObject* page;
    std::vector<std::string> buttons;
  } closers[] = {
      // During the run it pauses, on the pause page it resumes; nothing during the count-down.
      {pages.gamePlayPage, {"Pause_Click"}},
      {pages.levelCompletePage, {"LevelComplete_Home_Click"}},
      {pages.levelFailPage, {"LevelFail_Home_Click"}},
      {pages.revivePopup, {"ClosePage"}},
      {pages.trainSelectionPage, {"CloseClick"}},
      {pages.settingsPage, {"ButtonCloseClick"}},
      // The level-up closes only through its claim.
      {pages.levelUpPopup, {"ClaimClick"}},
      {pages.keysOpenPopup, {"NoThanksClick"}},
      {pages.giftPopup, {"NoThanksClick"}},
      {pages.rewardTrainPopup, {"OkBtn", "UseBtn"}},
      {pages.ratePopup, {"CloseButton"}},
      // The age must be answered.
      {pages.DOBpage_UI, {}},
  };
  // The loading page is not in the table, so nothing is registered for it here.
  for (const auto& closer : closers) widgets::OnBackPress(closer.page, closer.buttons);
}

}  // namespace

// The returned struct holds plain pointers into the active scene and owns nothing; copying it is
// cheap, but the pointers are valid only while those objects live.
GamePlayPages BuildGamePlayPages() {
  engine::Engine& engine = engine::Engine::Current();
  // Fields are wired after each AddComponent: nothing may wake before the whole tree exists.
  engine.BeginConstruction();

  // The scene's back-button stack, made first so that the pages shown as they wake find it.
  GameObject::Create("StackManager")->AddComponent<engine::StackManager>();
  GamePlayPages pages;
  pages.canvas = GameObject::Create("GamePlayCanvas");
  auto* canvas = pages.canvas->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({1280.0f, 720.0f});
  Transform* root = &pages.canvas->transform();
  // Added before any page because the builders capture this pointer in their callbacks. Its page
  // fields are filled near the end, still before it can wake.
  auto* handler = pages.canvas->AddComponent<PopupsHandler>();
  pages.popupsHandler = handler;

  // These four calls set the lowest layers: the run's menu, the gameplay page over it, then help
  // texts and win effects. The result pages that follow cover all of them.
  BuildMenuPage(root, pages, handler);
  BuildGamePlayPage(root, pages, handler);
  BuildHelpTexts(root, pages);
  BuildWinEffects(root, pages);

  pages.levelCompletePage = BuildLevelCompletePage(root, *handler);
  pages.levelFailPage = BuildLevelFailPage(root, *handler);
  // Built under the level-fail page, so the icon and slider can only show while that page is
  // active. The returned struct is dropped here, since the handler and the slider's controller
  // already hold what they were given.
  promotion::BuildCrossPromotion(&pages.levelFailPage->transform());
  // Some builders return a small struct with the page and its controller. Both are kept where
  // callers need the controller as well.
  const RevivePopup revive = BuildRevivePopup(root);
  pages.revivePopup = revive.popup;
  pages.reviveHandler = revive.handler;
  const TrainSelectionPage trainSelection = BuildTrainSelectionPage(root);
  pages.trainSelectionPage = trainSelection.page;
  pages.trainUpgradeController = trainSelection.controller;
  pages.settingsPage = BuildSettingsPage(root).page;

  // The reward popups open over the result pages, the rate prompt over them.
  engine::RectTransform& popups = *FullScreen(root, "RewardPopups")->GetComponent<engine::RectTransform>();
  // The four reward popups share one full-screen parent, so they keep their place as a group
  // between the result pages and the rate prompt.
  pages.levelUpPopup = BuildLevelUpPopup(popups);
  pages.keysOpenPopup = BuildKeysOpenPopup(popups);
  pages.giftPopup = BuildGiftBoxPopup(popups);
  pages.rewardTrainPopup = BuildRewardTrainPopup(popups);
  pages.ratePopup = BuildRatePrompt(root).popup;
  // Made after the rate prompt and directly on the canvas, so the age question lies above all
  // pages and popups created so far.
  pages.DOBpage_UI = BuildAgeConfirmationPage(root).page;

  // Flying coins and the loading page draw over every page.
  BuildCoinEffects(root, pages);
  // The last child of the canvas, so it covers even the flying coins. Anything added to the canvas
  // after this would draw over the loading page.
  const LoadingPage loading = BuildLoadingPage(root);
  pages.loadingPage = loading.page;
  pages.laodingPage = loading.loading;

  // Copies the finished pointers to the handler. A new page has to be added here as well as in
  // pages, or the handler's field stays unset. The pause page's fields were set earlier, and the
  // help texts, rate prompt and loading page are not passed on here.
  handler->menuPage = pages.menuPage;
  handler->gamePlayPage = pages.gamePlayPage;
  handler->levelCompletePage = pages.levelCompletePage;
  handler->levelFailPage = pages.levelFailPage;
  handler->revivePopup = pages.revivePopup;
  handler->trainSelectionPage = pages.trainSelectionPage;
  handler->settingsPage = pages.settingsPage;
  handler->levelUpPopup = pages.levelUpPopup;
  handler->keysOpenPopup = pages.keysOpenPopup;
  handler->giftPopup = pages.giftPopup;
  handler->rewardTrainPopup = pages.rewardTrainPopup;
  handler->DOBpage_UI = pages.DOBpage_UI;
  handler->imageKingOnBoard = pages.imageKingOnBoard;
  handler->imageGoldPassengerOnBoard = pages.imageGoldPassengerOnBoard;
  handler->blurEffectImage = pages.blurEffectImage;
  handler->mTextBonusLevel = pages.mTextBonusLevel;
  // The horn's press callback reads this field, so without this line the horn would report presses
  // but make no sound.
  handler->hornBtn = pages.hornBtn;
  handler->goldCollected = pages.goldCollected;
  handler->passengerValue = pages.passengerValue;
  handler->winEffects = pages.winEffects;
  // Runs after every page field is set, because the back-key table copies them.
  WireBackKey(pages, handler);

  // From here on the components may wake, so all wiring has to be done above this line.
  engine.EndConstruction();
  return pages;
}

}  // namespace content
