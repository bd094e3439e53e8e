/*
 * Builds the popup in which keys open lockers: a title, a hint, the best reward at the side, a
 * three by three grid and two buttons. Each locker fills one slot in the handler's parallel arrays
 * of effects, icons, reward texts and coin bursts, and its click passes the same index back. That
 * index is what ties a button to its pictures, so the arrays must be filled with one shared
 * number.
 */
#include "content/pages/popups/RunPopups.h"

#include <string>

#include "content/pages/Widgets.h"
#include "outcome/popups/KeysOpenHandlers.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace widgets;

namespace {

constexpr float kLockerSize = 120.0f;
// The distance between the centres of neighbouring lockers, not the space between them: 138 - 120
// leaves 18 units free.
constexpr float kLockerGap = 138.0f;

/// One locker: the button object carries the icon (a steel door with a keyhole and a key),
/// the amount under it, its opening effect and its coin burst.
void BuildLocker(engine::Transform* grid, KeysOpenHandlers* handler, int index) {
  const auto slot = static_cast<std::size_t>(index);
  // Lockers are numbered row by row from the top left. Index 0 lands at (-138, 138), index 4 in
  // the middle at (0, 0), and index 5 has column 2 and row 1, which gives (138, 0).
  const float x = static_cast<float>(index % 3 - 1) * kLockerGap;
  const float y = static_cast<float>(1 - index / 3) * kLockerGap;
  engine::GameObject* locker = Element(grid, "LockerClick" + std::to_string(index), {.offset = {x, y}, .size = {kLockerSize, kLockerSize}});
  // The button tints nothing visible of its own; its icon is the picture.
  Paint(locker, {0.0f, 0.0f, 0.0f, 0.0f});
  // The index is captured by value, so each button keeps its own number after this call has
  // returned.
  locker->AddComponent<engine::Button>()->onClick().Connect([handler, index] { handler->LockerClick(index); });
  engine::Transform* l = &locker->transform();

  engine::GameObject* effect = Plate(l, "OpenEffect", {.size = {kLockerSize, kLockerSize}}, {1.0f, 0.86f, 0.35f, 0.45f}, 24.0f);
  effect->SetActive(false);
  handler->mAllLockersEffects[slot] = effect;

  // Door, keyhole and key are children of the icon, so the one pointer stored below is enough to
  // switch the whole picture.
  engine::GameObject* icon = Plate(l, "LockerIcon", {.size = {kLockerSize, kLockerSize}}, kSteel, 16.0f);
  Plate(&icon->transform(), "Door", {.size = {kLockerSize - 16.0f, kLockerSize - 16.0f}}, kGrey, 12.0f);
  Plate(&icon->transform(), "Keyhole", {.offset = {0.0f, 16.0f}, .size = {22.0f, 22.0f}}, kPanelDark, 11.0f);
  Plate(&icon->transform(), "KeyholeSlot", {.offset = {0.0f, 2.0f}, .size = {8.0f, 24.0f}}, kPanelDark);
  KeyIcon(&icon->transform(), "Key", {.offset = {0.0f, -30.0f}, .size = {64.0f, 24.0f}}, kGold);
  handler->mAllLockersIcons[slot] = icon;

  // The reward and the burst hang on the locker and not on the icon, so they can still show once
  // the icon is hidden. Being built after it, they also draw over it.
  handler->mTextAllLockersRewards[slot] =
      Label(l, "Reward", {.size = {kLockerSize, 50.0f}}, {.text = "+ 0", .size = 34.0f, .color = kGold});
  handler->mAllCoinBlastEffects[slot] = CoinBurst(l, "CoinBlast", 70.0f, 8);
}

}  // namespace

engine::GameObject* BuildKeysOpenPopup(engine::RectTransform& parent) {
  engine::Engine& engine = engine::Engine::Current();
  engine.BeginConstruction();

  engine::GameObject* panel = nullptr;
  engine::GameObject* root = PopupRoot(&parent.transform(), "KeysOpenPopup", {860.0f, 680.0f}, &panel);
  auto* handler = root->AddComponent<KeysOpenHandlers>();
  engine::Transform* p = &panel->transform();

  KeyIcon(p, "TitleKey", {.anchor = {0.5f, 1.0f}, .offset = {-150.0f, -36.0f}, .size = {70.0f, 28.0f}}, kGold);
  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {20.0f, -18.0f}, .size = {300.0f, 64.0f}},
        {.key = "Keys", .size = 52.0f, .color = kGold});
  Label(p, "Hint", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -80.0f}, .size = {780.0f, 40.0f}},
        {.key = "Open A Locker With Each Key", .size = 26.0f, .bold = false});

  // Best reward on offer, at the side of the grid.
  Label(p, "BestRewardTitle", {.anchor = {1.0f, 0.5f}, .offset = {-30.0f, 60.0f}, .size = {190.0f, 40.0f}},
        {.key = "Best Reward", .size = 26.0f});
  Coin(p, "BestRewardCoin", {.anchor = {1.0f, 0.5f}, .offset = {-105.0f, 10.0f}, .size = {40.0f, 40.0f}});
  handler->mTextBestReward = Label(p, "TextBestReward", {.anchor = {1.0f, 0.5f}, .offset = {-30.0f, -36.0f}, .size = {190.0f, 46.0f}},
                                   {.text = "+ 0", .size = 36.0f, .color = kGold});

  // The grid is shifted 60 to the left to make room for the best reward. The right edge of its
  // last column is at -60 + 138 + 60 = 138, while the panel reaches 430.
  engine::GameObject* grid = Element(p, "Lockers", {.offset = {-60.0f, -10.0f}, .size = {3.0f * kLockerGap, 3.0f * kLockerGap}});
  // The layout has room for nine lockers. A tenth, index 9, would start a fourth row at y -276,
  // below the grid element.
  for (int i = 0; i < KeysOpenHandlers::kLockers; ++i) BuildLocker(&grid->transform(), handler, i);

  handler->mGetMoreKeysBtn =
      ButtonWith(p, "GetMoreKeysClick", {.anchor = {0.5f, 0.0f}, .offset = {-150.0f, 24.0f}, .size = {280.0f, 76.0f}}, kBlue,
                 {.key = "Get More Keys", .size = 32.0f}, [handler] { handler->GetMoreKeysClick(); });
  handler->mNoThanksBtn =
      ButtonWith(p, "NoThanksClick", {.anchor = {0.5f, 0.0f}, .offset = {150.0f, 24.0f}, .size = {240.0f, 76.0f}}, kRed,
                 {.key = "No Thanks", .size = 32.0f}, [handler] { handler->NoThanksClick(); });
  // Both buttons start hidden, so the popup first offers nothing but the lockers.
  handler->mGetMoreKeysBtn->SetActive(false);
  handler->mNoThanksBtn->SetActive(false);

  root->SetActive(false);
  engine.EndConstruction();
  return root;
}

}  // namespace content
