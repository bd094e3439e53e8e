/*
 * Builds the level complete page as a hidden widget tree and hands PopupsHandler the parts that
 * change while the game runs. Fixed widgets stay local to the builders, while changing texts,
 * stars, keys and buttons are stored in the handler's fields as they are created. Clicks travel
 * the other way, through small lambdas that call the handler's methods. Once the page is shown,
 * LevelCompletePresentation takes over the timing and calls back into the same handler. The
 * handler's slot positions and key outline colour are read during the build, so they have to be
 * set before it.
 */
#include "content/pages/LevelCompletePresentation.h"
#include "content/pages/RunPageBuilders.h"

#include <string>

#include "content/pages/Widgets.h"
#include "animation/PunchTweenAnimation.h"
#include "outcome/PopupsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using namespace widgets;

constexpr engine::Color kOrange = engine::Color::FromRgb(0xff8a2a);
constexpr engine::Color kPurple = engine::Color::FromRgb(0x8a4fd0);
constexpr engine::Color kStarSlot = engine::Color::FromRgb(0x0c1322);
constexpr engine::Color kGlow{1.0f, 0.86f, 0.35f, 0.35f};

/// A pulsing button of the complete page.
GameObject* PulsingButton(Transform* parent, std::string handler, Place place, engine::Color color, const Words& words,
                          std::function<void()> onClick) {
  // The handler string becomes the button's object name; the click itself runs onClick, so the two
  // have to be kept in step by hand.
  GameObject* button = ButtonWith(parent, std::move(handler), place, color, words, std::move(onClick));
  button->AddComponent<PunchTweenAnimation>()->value = 0.06f;
  return button;
}

/// A small round side button with a short label.
GameObject* SideButton(Transform* parent, std::string handler, float y, engine::Color color, const char* key,
                       std::function<void()> onClick) {
  // Only y varies, measured from the centre of the holder. Callers step it by 100, which leaves 36
  // units between buttons 64 high.
  return ButtonWith(parent, std::move(handler), {.anchor = {0.5f, 0.5f}, .offset = {0.0f, y}, .size = {150.0f, 64.0f}}, color,
                    {.key = key, .size = 22.0f}, std::move(onClick));
}

// Each slot stacks a dark star and a gold one of the same size, so showing the gold object fills
// the slot without moving anything. The middle star is larger and sits 22 units higher than its
// neighbours.
void BuildStars(Transform* panel, PopupsHandler& handler) {
  const float xs[] = {-120.0f, 0.0f, 120.0f};
  const float ys[] = {150.0f, 172.0f, 150.0f};
  const float sizes[] = {96.0f, 120.0f, 96.0f};
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = Element(panel, "StarSlot" + std::to_string(i),
                               {.offset = {xs[i], ys[i]}, .size = {sizes[i], sizes[i]}});
    Label(&slot->transform(), "Empty", {.size = {sizes[i], sizes[i]}}, {.text = "\u2605", .size = sizes[i], .color = kStarSlot});
    engine::Text* star = Label(&slot->transform(), "Star" + std::to_string(i), {.size = {sizes[i], sizes[i]}},
                               {.text = "\u2605", .size = sizes[i], .color = kGold});
    star->gameObject().SetActive(false);
    // Appended left to right, so index 0 is the left star. Because the list is not cleared first,
    // a handler should go through this build once.
    handler.allStars.push_back(&star->gameObject());
  }
}

// Fills two parallel lists: the same index in mKeysLCGlow and mKeysLC means the same key, counted
// from the left.
void BuildKeys(Transform* panel, PopupsHandler& handler) {
  // Under the gold and passenger plates, clear of them and of the buttons below.
  GameObject* row = Element(panel, "Keys", {.offset = {0.0f, -38.0f}, .size = {260.0f, 64.0f}});
  for (int i = 0; i < 3; ++i) {
    // Gives -80, 0 and 80. Glows 76 wide therefore stay 4 units apart.
    const float x = -80.0f + 80.0f * static_cast<float>(i);
    // Created before the badge so that it lies behind it. The badge is 58 wide against 76, which
    // leaves a rim of 9 units showing all round. The last argument is half the size, turning the
    // square plate into a disc.
    GameObject* glow = Plate(&row->transform(), "KeyGlow" + std::to_string(i), {.offset = {x, 0.0f}, .size = {76.0f, 76.0f}},
                             kGlow, 38.0f);
    glow->SetActive(false);
    handler.mKeysLCGlow.push_back(glow);
    // The outline colour is copied here, so changing the handler's field later does not recolour
    // badges that are already built.
    GameObject* badge = Plate(&row->transform(), "KeyLC" + std::to_string(i), {.offset = {x, 0.0f}, .size = {58.0f, 58.0f}},
                              handler.mKeyOutlineColor, 29.0f);
    KeyIcon(&badge->transform(), "Key", {.size = {40.0f, 22.0f}}, kPanelDark);
    // The stored image is the badge disc and not the key icon on top of it, so a colour set
    // through mKeysLC tints the disc.
    handler.mKeysLC.push_back(badge->GetComponent<engine::Image>());
  }
}

}  // namespace

GameObject* BuildLevelCompletePage(Transform* parent, PopupsHandler& handler) {
  // PopupRoot returns the page and passes back the panel inside it. Nearly everything goes on the
  // panel; the side buttons go on the page.
  GameObject* panel = nullptr;
  GameObject* page = PopupRoot(parent, "LevelCompletePage", {760.0f, 600.0f}, &panel);
  Transform* p = &panel->transform();
  // Nothing here loads these sprites; the paths are only stored in the handler.
  handler.mKeyFilledLC = "sprites/key_filled.png";
  handler.mKeyOutlineLC = "sprites/key_outline.png";

  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -14.0f}, .size = {700.0f, 64.0f}},
        {.key = "Level Complete", .size = 50.0f, .color = kGold});
  BuildStars(p, handler);

  // "Level 7" under the stars.
  Label(p, "LevelLabel", {.offset = {-106.0f, 84.0f}, .size = {200.0f, 44.0f}},
        {.key = "Level", .size = 32.0f, .alignment = engine::Text::Alignment::MiddleRight});
  // Only the number is handed over, since the word beside it comes from its own key. The word's
  // box ends at x -6 and this one starts at 6, so with their facing alignments the pair stays
  // together and longer numbers grow to the right.
  handler.levelComplete_Level_Text = Label(p, "LevelValue", {.offset = {106.0f, 84.0f}, .size = {200.0f, 44.0f}},
                                           {.text = "1", .size = 32.0f, .alignment = engine::Text::Alignment::MiddleLeft});

  GameObject* goldPlate = Plate(p, "GoldPlate", {.offset = {-170.0f, 32.0f}, .size = {290.0f, 66.0f}}, kPanelDark, 18.0f);
  Coin(&goldPlate->transform(), "Coin", {.anchor = {0.0f, 0.5f}, .offset = {14.0f, 0.0f}, .size = {44.0f, 44.0f}});
  // The coin covers 14 to 58 from the plate's left edge, so the amount starts at 70 and its 200
  // units end inside the 290 wide plate.
  handler.levelComplete_Gold_Text = Label(&goldPlate->transform(), "Gold", {.anchor = {0.0f, 0.5f}, .offset = {70.0f, 0.0f}, .size = {200.0f, 56.0f}},
                                          {.text = "0", .size = 40.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleLeft});
  GameObject* passengerPlate = Plate(p, "PassengerPlate", {.offset = {170.0f, 32.0f}, .size = {290.0f, 66.0f}}, kPanelDark, 18.0f);
  Label(&passengerPlate->transform(), "Title", {.anchor = {0.0f, 0.5f}, .offset = {14.0f, 0.0f}, .size = {180.0f, 56.0f}},
        {.key = "Passengers", .size = 24.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  handler.levelComplete_Passengers_Text =
      Label(&passengerPlate->transform(), "Passengers", {.anchor = {1.0f, 0.5f}, .offset = {-14.0f, 0.0f}, .size = {90.0f, 56.0f}},
            {.text = "0", .size = 40.0f, .alignment = engine::Text::Alignment::MiddleRight});

  BuildKeys(p, handler);

  // The three slots of the page manager's positions, around the centre of this holder.
  GameObject* slots = Element(p, "ButtonSlots", {.offset = {0.0f, -62.0f}, .size = {700.0f, 300.0f}});
  Transform* s = &slots->transform();
  // The click lambdas copy this pointer, so the handler has to live as long as the buttons do.
  PopupsHandler* h = &handler;
  handler.levelComplete_NextBtn = PulsingButton(s, "LevelComplete_Next_Click", {.size = {250.0f, 92.0f}}, kGreen,
                                                {.key = "Next", .size = 42.0f}, [h] { h->LevelComplete_Next_Click(); });
  handler.levelComplete_DoubleRewardBtn = PulsingButton(s, "LevelComplete_2XGold_Click", {.size = {250.0f, 92.0f}}, kOrange,
                                                        {.key = "2X Reward", .size = 30.0f}, [h] { h->LevelComplete_2XGold_Click(); });
  handler.levelComplete_ThribleRewardBtn = PulsingButton(s, "LevelComplete_3XGold_Click", {.size = {250.0f, 92.0f}}, kPurple,
                                                         {.key = "3X Reward", .size = 30.0f}, [h] { h->LevelComplete_3XGold_Click(); });
  // Starting positions in the holder's local space. The 2X and 3X buttons share pos1 because they
  // are alternatives for one slot. On each showing the presentation calls ArrangeLCBtns and then
  // copies the 2X button's position and scale to the 3X button, so moving one here does not
  // separate them.
  handler.levelComplete_NextBtn->transform().SetLocalPosition(handler.pos3);
  handler.levelComplete_DoubleRewardBtn->transform().SetLocalPosition(handler.pos1);
  handler.levelComplete_ThribleRewardBtn->transform().SetLocalPosition(handler.pos1);

  // The ways out, in a column beside the panel.
  GameObject* side = Element(&page->transform(), "SideButtons", {.offset = {470.0f, 0.0f}, .size = {150.0f, 380.0f}});
  // The panel is 760 wide and ends at x 380, while this column covers 395 to 545, inside the
  // canvas edge at 640. That is why it hangs on the page.
  Transform* c = &side->transform();
  GameObject* home = SideButton(c, "LevelComplete_Home_Click", 150.0f, kBlue, "Home", [h] { h->LevelComplete_Home_Click(); });
  GameObject* garage = SideButton(c, "LevelComplete_TrainSelection_Click", 50.0f, kBlue, "Garage",
                                  [h] { h->LevelComplete_TrainSelection_Click(); });
  GameObject* freeGold = SideButton(c, "LevelComplete_FreeGold_Click", -50.0f, kGreen, "Free Gold",
                                    [h] { h->LevelComplete_FreeGold_Click(); });
  GameObject* share = SideButton(c, "LevelComplete_Share_Click", -150.0f, kBlue, "Share", [h] { h->LevelComplete_Share_Click(); });

  // Assigned as a whole once all seven buttons exist, so it replaces earlier content, unlike the
  // star and key lists.
  handler.levelCompleteAllBtns = {handler.levelComplete_NextBtn, handler.levelComplete_DoubleRewardBtn,
                                  handler.levelComplete_ThribleRewardBtn, home, garage, freeGold, share};

  // OnEnable returns at once when its handler is null, so without this assignment the page would
  // show with no stars, stamp or level-up check.
  page->AddComponent<LevelCompletePresentation>()->handler = &handler;
  // Hidden before the scene's builder returns, so OnEnable waits until the page is really shown.
  page->SetActive(false);
  return page;
}

}  // namespace content
