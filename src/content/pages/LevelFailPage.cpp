/*
 * Builds the level fail page as a hidden widget tree and stores its changing texts and its buttons
 * in PopupsHandler. Both amounts start as "0" and are reached later through the stored text
 * pointers. Every button calls a handler method directly, and no presentation component is
 * attached, so nothing on this page is timed from here.
 */
#include "content/pages/RunPageBuilders.h"

#include <string>

#include "content/pages/Widgets.h"
#include "outcome/PopupsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Transform;
using namespace widgets;

GameObject* BuildLevelFailPage(Transform* parent, PopupsHandler& handler) {
  GameObject* panel = nullptr;
  GameObject* page = PopupRoot(parent, "LevelFailPage", {700.0f, 560.0f}, &panel);
  Transform* p = &panel->transform();
  // Copied into each click lambda, so the handler has to outlive the page's buttons.
  PopupsHandler* h = &handler;

  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -16.0f}, .size = {640.0f, 64.0f}},
        {.key = "Level Failed", .size = 50.0f, .color = kRed});

  // The title hangs from the plate's left edge, the coin and amount from its right. The amount's
  // box reaches 158 units in from the right and the coin starts at 170, which keeps 12 units
  // between them however many digits fit the box.
  GameObject* goldPlate = Plate(p, "GoldPlate", {.offset = {0.0f, 130.0f}, .size = {420.0f, 80.0f}}, kPanelDark, 20.0f);
  Label(&goldPlate->transform(), "Title", {.anchor = {0.0f, 0.5f}, .offset = {18.0f, 0.0f}, .size = {150.0f, 60.0f}},
        {.key = "Gold", .size = 28.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  Coin(&goldPlate->transform(), "Coin", {.anchor = {1.0f, 0.5f}, .offset = {-170.0f, 0.0f}, .size = {46.0f, 46.0f}});
  handler.levelFail_Gold_Text =
      Label(&goldPlate->transform(), "Gold", {.anchor = {1.0f, 0.5f}, .offset = {-18.0f, 0.0f}, .size = {140.0f, 60.0f}},
            {.text = "0", .size = 42.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleRight});

  // Same right-hand offsets as the plate above, so the coins and amounts of both rows line up in
  // columns.
  GameObject* totalPlate = Plate(p, "TotalGoldPlate", {.offset = {0.0f, 40.0f}, .size = {420.0f, 80.0f}}, kPanelDark, 20.0f);
  Label(&totalPlate->transform(), "Title", {.anchor = {0.0f, 0.5f}, .offset = {18.0f, 0.0f}, .size = {200.0f, 60.0f}},
        {.key = "Total Gold", .size = 28.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  Coin(&totalPlate->transform(), "Coin", {.anchor = {1.0f, 0.5f}, .offset = {-170.0f, 0.0f}, .size = {46.0f, 46.0f}});
  handler.levelFail_TotalGold_Text =
      Label(&totalPlate->transform(), "TotalGold", {.anchor = {1.0f, 0.5f}, .offset = {-18.0f, 0.0f}, .size = {140.0f, 60.0f}},
            {.text = "0", .size = 42.0f, .alignment = engine::Text::Alignment::MiddleRight});

  // Sized for the longest wording ("Récompense x2") on one line.
  GameObject* retry = ButtonWith(p, "LevelFail_Retry_Click", {.offset = {-150.0f, -90.0f}, .size = {270.0f, 92.0f}}, kGreen,
                                 {.key = "Retry", .size = 36.0f}, [h] { h->LevelFail_Retry_Click(); });
  handler.levelFail_2XBtn = ButtonWith(p, "LevelFail_2XGold_Click", {.offset = {150.0f, -90.0f}, .size = {270.0f, 92.0f}},
                                       engine::Color::FromRgb(0xff8a2a), {.key = "2X Reward", .size = 28.0f},
                                       [h] { h->LevelFail_2XGold_Click(); });

  // One entry of the bottom row. The handler text is used as the button's object name, while
  // onClick does the work.
  struct Small {
    const char* handler;
    const char* key;
    engine::Color color;
    std::function<void()> onClick;
  };
  const Small row[] = {
      {"LevelFail_Home_Click", "Home", kBlue, [h] { h->LevelFail_Home_Click(); }},
      {"LevelFail_TrainSelection_Click", "Garage", kBlue, [h] { h->LevelFail_TrainSelection_Click(); }},
      {"LevelFail_FreeGold_Click", "Free Gold", kGreen, [h] { h->LevelFail_FreeGold_Click(); }},
      {"LevelFail_Share_Click", "Share", kBlue, [h] { h->LevelFail_Share_Click(); }},
  };
  // Assigning first drops any earlier content, then the loop appends. The resulting order is
  // retry, 2X, home, garage, free gold, share.
  handler.levelFailAllBtns = {retry, handler.levelFail_2XBtn};
  // The bound has to match the number of entries in row; a fifth button needs both changed, and
  // the spacing below as well.
  for (int i = 0; i < 4; ++i) {
    // Gives -237, -79, 79 and 237, centred on the panel. A step of 158 with buttons 146 wide
    // leaves gaps of 12, and the outer edges at 310 stay inside the panel's half width of 350.
    const float x = -237.0f + 158.0f * static_cast<float>(i);
    handler.levelFailAllBtns.push_back(ButtonWith(p, row[i].handler, {.offset = {x, -210.0f}, .size = {146.0f, 64.0f}},
                                                  row[i].color, {.key = row[i].key, .size = 22.0f}, row[i].onClick));
  }

  page->SetActive(false);
  return page;
}

}  // namespace content
