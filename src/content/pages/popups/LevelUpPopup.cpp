/*
 * Builds the level-up popup, hidden, and returns its root. From top to bottom it holds the level
 * badge, the progress bar between two level names, the reward, the total gold and the claim
 * button. The texts and the bar get starting values here, and the handler on the root keeps
 * pointers to them so that it can fill in the real ones. The claim button calls the same handler.
 */
#include "content/pages/popups/RunPopups.h"

#include "content/pages/Widgets.h"
#include "outcome/popups/LevelUpHandler.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace widgets;

engine::GameObject* BuildLevelUpPopup(engine::RectTransform& parent) {
  engine::Engine& engine = engine::Engine::Current();
  // The section opened here is closed just before the return. The root is hidden while it is still
  // open, and a new early return would have to close it too.
  engine.BeginConstruction();

  engine::GameObject* panel = nullptr;
  engine::GameObject* root = PopupRoot(&parent.transform(), "LevelUpPopup", {660.0f, 500.0f}, &panel);
  auto* handler = root->AddComponent<LevelUpHandler>();
  engine::Transform* p = &panel->transform();

  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -22.0f}, .size = {600.0f, 64.0f}},
        {.key = "Level Up", .size = 54.0f, .color = kGold});

  // The experience level in a badge.
  engine::GameObject* badge = Plate(p, "LevelBadge", {.offset = {0.0f, 98.0f}, .size = {120.0f, 120.0f}}, kGoldDark, 60.0f);
  // The face is 20 units smaller than the badge under it, so a darker ring 10 units wide stays
  // visible around it.
  Plate(&badge->transform(), "Face", {.size = {100.0f, 100.0f}}, kGold, 50.0f);
  handler->textUserCurrentLevel =
      Label(&badge->transform(), "TextUserCurrentLevel", {.size = {100.0f, 90.0f}}, {.text = "1", .size = 56.0f, .color = kPanelDark});

  // The bar from this level to the next.
  handler->barFill = FillBar(p, "BarFill", {.offset = {0.0f, 10.0f}, .size = {420.0f, 36.0f}}, kGold);
  // The bar covers x -210 to 210. The level names are 90 wide and centred at -260 and 260, so each
  // ends 5 units short of the bar.
  handler->textCurrentLevel = Label(p, "TextCurrentLevel", {.offset = {-260.0f, 10.0f}, .size = {90.0f, 50.0f}},
                                    {.text = "L1", .size = 36.0f});
  handler->textNextLevel =
      Label(p, "TextNextLevel", {.offset = {260.0f, 10.0f}, .size = {90.0f, 50.0f}}, {.text = "L2", .size = 36.0f});

  // Reward and total gold.
  Label(p, "RewardTitle", {.offset = {-120.0f, -60.0f}, .size = {220.0f, 44.0f}},
        {.key = "Reward", .size = 32.0f, .alignment = engine::Text::Alignment::MiddleRight});
  // The coin joins the two texts of its row. The title is aligned right and ends at x -10, the
  // coin covers 10 to 50, and the amount is aligned left from 50, so longer numbers grow away from
  // the coin.
  Coin(p, "RewardCoin", {.offset = {30.0f, -60.0f}, .size = {40.0f, 40.0f}});
  handler->textRewardAmount = Label(p, "TextRewardAmount", {.offset = {130.0f, -60.0f}, .size = {160.0f, 44.0f}},
                                    {.text = "0", .size = 36.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleLeft});
  Label(p, "TotalGoldTitle", {.offset = {-120.0f, -112.0f}, .size = {220.0f, 40.0f}},
        {.key = "Total Gold", .size = 28.0f, .bold = false, .alignment = engine::Text::Alignment::MiddleRight});
  Coin(p, "TotalGoldCoin", {.offset = {30.0f, -112.0f}, .size = {34.0f, 34.0f}});
  handler->textTotalGold = Label(p, "TextTotalGold", {.offset = {130.0f, -112.0f}, .size = {160.0f, 40.0f}},
                                 {.text = "0", .size = 30.0f, .alignment = engine::Text::Alignment::MiddleLeft});

  handler->claimBtn = ButtonWith(p, "ClaimClick", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 26.0f}, .size = {280.0f, 84.0f}}, kGreen,
                                 {.key = "Claim", .size = 42.0f}, [handler] { handler->ClaimClick(); });
  // Built last on the panel, so the coins draw over the texts and the button.
  handler->coinEffectParent = CoinBurst(p, "CoinEffect", 150.0f, 12);

  root->SetActive(false);
  engine.EndConstruction();
  return root;
}

}  // namespace content
