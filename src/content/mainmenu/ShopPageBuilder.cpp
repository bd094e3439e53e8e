/*
 * Assembles the gold page: a panel with the running gold total, one card that offers gold for a
 * video, and a close button. A single ShopPage component on the page object ties these together.
 * The builder fills its fields, and both buttons call back into it through a captured raw pointer,
 * so the component has to stay on the page as long as the buttons do.
 */
#include "content/mainmenu/ShopPageBuilder.h"

#include "content/pages/Widgets.h"
#include "menu/mainmenu/ShopPage.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/BridgeManager_Korvane.h"

namespace content::mainmenu {

using namespace widgets;

engine::GameObject* BuildShopPage(engine::RectTransform& parent) {
  engine::Engine& engine = engine::Engine::Current();
  // ShopPage is added before its text and button list exist. The bracket keeps it from waking half
  // wired, so each way out of this function must pass EndConstruction.
  engine.BeginConstruction();

  engine::GameObject* panel = nullptr;
  engine::GameObject* page = PanelPage(&parent.transform(), "ShopPage", {720.0f, 560.0f},
                                       {.key = "Packs", .size = 52.0f, .color = kGold}, &panel);
  auto* shop = page->AddComponent<ShopPage>();
  engine::Transform* p = &panel->transform();

  // The total follows every change of the gold while the page is open.
  shop->totalGoldText = GoldTotal(p, {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -100.0f}, .size = {300.0f, 60.0f}});

  // The free pack: a video's worth of gold.
  engine::GameObject* pack = Plate(p, "FreeGoldPack", {.offset = {0.0f, -30.0f}, .size = {420.0f, 220.0f}}, kBlue, 24.0f);
  engine::Transform* card = &pack->transform();
  Label(card, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -12.0f}, .size = {400.0f, 44.0f}},
        {.key = "Free Gold", .size = 34.0f});
  for (int i = 0; i < 3; ++i) {
    // Positions come out as (-120, 8), (-94, 18) and (-68, 8): overlapping coins with the middle
    // one raised.
    Coin(card, "Coin" + std::to_string(i), {.offset = {-120.0f + 26.0f * static_cast<float>(i), 8.0f + 10.0f * static_cast<float>(i % 2)},
                                            .size = {64.0f, 64.0f}});
  }
  Label(card, "Amount", {.offset = {70.0f, 10.0f}, .size = {200.0f, 70.0f}},
        {.text = "+" + std::to_string(BridgeManager_Korvane::kCoinsReward), .size = 56.0f, .color = kGold});
  engine::GameObject* buy = ButtonWith(card, "ShopPage_Buy_Click", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 16.0f}, .size = {300.0f, 64.0f}},
                                       kGreen, {.key = "Watch Video", .size = 30.0f},
                                       [shop] { shop->ShopPage_Buy_Click(ShopPage::kFreeGoldPack); });
  engine::GameObject* back = ButtonWith(p, "ShopPage_Back_Click", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 28.0f}, .size = {240.0f, 64.0f}},
                                        kRed, {.key = "Close", .size = 30.0f}, [shop] { shop->ShopPage_Back_Click(); });
  shop->allBtns = {pack, buy, back};
  // Repeats the close button's object name from above; change both together.
  OnBackPress(page, {"ShopPage_Back_Click"});

  engine.EndConstruction();
  return page;
}

}  // namespace content::mainmenu
