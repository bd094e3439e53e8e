/*
 * Builds the menu's overlay: an achievements panel with three slots and an upgrade panel with the
 * level, the price of the next train, a progress bar and the garage button. Each slot gets a card
 * for every entry of its table, stacked in one place and hidden, and the handler receives them as
 * one list per slot. A card has its own component, which holds its type, its slot and its texts
 * and takes the collect click. The root is returned active, and the garage button runs the
 * callback given by the caller.
 */
#include "content/pages/popups/RunPopups.h"

#include <string>
#include <utility>
#include <vector>

#include "content/pages/Widgets.h"
#include "animation/PunchTweenAnimation.h"
#include "outcome/popups/GameAchivementsInfo.h"
#include "outcome/popups/GameMenuHandler.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace widgets;

namespace {

// Used for the slots as well as the cards, so a card fills its slot exactly.
constexpr engine::Vector2 kCardSize{400.0f, 112.0f};

// What sets one card apart from another. The name goes into the object names and the task is the
// key of the wording; both point at literals, so nothing has to be freed.
struct CardLook {
  AchievementType type;
  const char* name;
  const char* task;
};

/// The cards of each slot, in the order their stored indices count them.
constexpr CardLook kTopCards[] = {{AchievementType::WatchVideo, "WatchVideo", "Watch A Video"}};
// A new card belongs at the end of its table. Put in front of Passengers, it would shift the
// position a stored index refers to.
constexpr CardLook kCenterCards[] = {{AchievementType::WithoutCrash, "WithoutCrash", "Finish A Level Without Crashing"},
                                     {AchievementType::Passengers, "Passengers", "Carry Passengers"}};
constexpr CardLook kBottomCards[] = {{AchievementType::KingPassengers, "KingPassengers", "Carry King Passengers"},
                                     {AchievementType::CollectCoins, "CollectCoins", "Collect Coins"},
                                     {AchievementType::Levels, "Levels", "Reach Level"}};

// Tells whether a card shows progress towards a target. The test names the two exceptions, so a
// type added later counts as one with a target unless it is listed here.
bool Counted(AchievementType type) {
  return type != AchievementType::WatchVideo && type != AchievementType::WithoutCrash;
}

// Builds one hidden card and returns its component. The parts depend on the type: a card without a
// count gets no target or description text, and the video card gets no locked face. Those fields
// are not assigned here, so code using them has to allow for that.
GameAchivementsInfo* BuildCard(engine::Transform* slot, const CardLook& look, AchievementOrder order) {
  engine::GameObject* card = Plate(slot, std::string("Achievement") + look.name, {.size = kCardSize}, kPanelDark, 18.0f);
  auto* info = card->AddComponent<GameAchivementsInfo>();
  info->mAchievementType = look.type;
  info->mAchievementOrder = order;
  engine::Transform* c = &card->transform();

  // The task takes the whole width left of the face, in at most two lines in every language;
  // the count and the target share the line under it.
  const bool counted = Counted(look.type);
  // The text runs from 16 to 242 and the face begins at 400 - 12 - 140 = 248. With a count line
  // below, the text ends 58 under the card's top edge, while that line starts at 112 - 8 - 36 =
  // 68. Without one, the text can be 70 high.
  Label(c, "Task", {.anchor = {0.0f, 1.0f}, .offset = {16.0f, -6.0f}, .size = {226.0f, counted ? 52.0f : 70.0f}},
        {.key = look.task, .size = 16.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  if (counted) {
    info->mTargetText = Label(c, "TargetText", {.anchor = {0.0f, 0.0f}, .offset = {170.0f, 8.0f}, .size = {72.0f, 36.0f}},
                              {.text = "0", .size = 24.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleRight});
    info->mDescriptionText =
        Label(c, "DescriptionText", {.anchor = {0.0f, 0.0f}, .offset = {16.0f, 8.0f}, .size = {150.0f, 36.0f}},
              {.text = "0 / 0", .size = 22.0f, .bold = false, .alignment = engine::Text::Alignment::MiddleLeft});
  }

  // The locked and the collect face share this place, so the two are meant to be shown in turn.
  // Both start hidden.
  const Place facePlace{.anchor = {1.0f, 0.5f}, .offset = {-12.0f, 0.0f}, .size = {140.0f, 88.0f}};
  // The locked face: the reward waiting.
  if (look.type != AchievementType::WatchVideo) {
    info->mLockedSet = Plate(c, "LockedSet", facePlace, kGrey, 16.0f);
    Coin(&info->mLockedSet->transform(), "Coin", {.anchor = {0.0f, 0.5f}, .offset = {12.0f, 0.0f}, .size = {36.0f, 36.0f}});
    info->mRewardTextLockedSet = Label(&info->mLockedSet->transform(), "RewardText",
                                       {.anchor = {1.0f, 0.5f}, .offset = {-10.0f, 0.0f}, .size = {74.0f, 44.0f}},
                                       {.text = "0", .size = 28.0f, .alignment = engine::Text::Alignment::MiddleRight});
    info->mLockedSet->SetActive(false);
  }
  // The collect face: its button pays (or, for the video card, asks for the video).
  info->mCollectSet = ButtonWith(c, std::string("CollectClick_") + look.name, facePlace, kGreen,
                                 {.key = look.type == AchievementType::WatchVideo ? "Watch Video" : "Collect",
                                  .size = 17.0f},
                                 [info] { info->CollectClick(); });
  // The label moves up to leave room for the reward.
  engine::Transform* label = info->mCollectSet->transform().Find("Label");
  // The label is found by its object name. If no child has that name, it stays where it is and the
  // reward may run into it.
  if (label) label->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 20.0f});
  Coin(&info->mCollectSet->transform(), "Coin", {.anchor = {0.5f, 0.0f}, .offset = {-30.0f, 10.0f}, .size = {30.0f, 30.0f}});
  info->mRewardTextCollectSet =
      Label(&info->mCollectSet->transform(), "RewardText", {.anchor = {0.5f, 0.0f}, .offset = {20.0f, 8.0f}, .size = {70.0f, 34.0f}},
            {.text = "0", .size = 26.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleLeft});
  info->mCollectSet->SetActive(false);

  // Hidden until its slot picks it.
  card->SetActive(false);
  return info;
}

// The table is taken by reference to an array, so its length is deduced and a longer table needs
// no other change. The list keeps the table's order, which makes a list index and a table index
// the same.
template <std::size_t N>
std::vector<GameAchivementsInfo*> BuildSlot(engine::Transform* panel, const char* name, float y, const CardLook (&cards)[N],
                                            AchievementOrder order) {
  engine::GameObject* slot = Element(panel, name, {.offset = {0.0f, y}, .size = kCardSize});
  std::vector<GameAchivementsInfo*> list;
  for (const CardLook& look : cards) list.push_back(BuildCard(&slot->transform(), look, order));
  return list;
}

}  // namespace

engine::GameObject* BuildMenuAchievements(engine::RectTransform& parent, std::function<void()> onUpgradeClick) {
  engine::Engine& engine = engine::Engine::Current();
  engine.BeginConstruction();

  engine::GameObject* root = Element(&parent.transform(), "GameMenu", {});
  auto* rootRect = root->GetComponent<engine::RectTransform>();
  // Stretches the root over the whole parent, so the panels below can be anchored to the edges of
  // the screen.
  rootRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rootRect->SetSizeDelta({0.0f, 0.0f});
  rootRect->SetAnchoredPosition({0.0f, 0.0f});
  auto* handler = root->AddComponent<GameMenuHandler>();
  engine::Transform* r = &root->transform();

  // Achievements, right of the screen.
  engine::GameObject* panel =
      Plate(r, "AchievementsPanel", {.anchor = {1.0f, 0.5f}, .offset = {-24.0f, 30.0f}, .size = {430.0f, 470.0f}}, kPanel, 24.0f);
  engine::Transform* p = &panel->transform();
  Label(p, "Title", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -12.0f}, .size = {400.0f, 50.0f}},
        {.key = "Achievements", .size = 36.0f, .color = kGold});
  // The slots are 124 apart, which is the card height of 112 and a gap of 12. The order value
  // given to each card has to match the list it is stored in.
  handler->mAchievementsTop = BuildSlot(p, "SlotTop", 110.0f, kTopCards, AchievementOrder::Top);
  handler->mAchievementsCenter = BuildSlot(p, "SlotCenter", -14.0f, kCenterCards, AchievementOrder::Center);
  handler->mAchievementsBottom = BuildSlot(p, "SlotBottom", -138.0f, kBottomCards, AchievementOrder::Bottom);

  // Level and the way to the next train, top left under the gold counter.
  engine::GameObject* upgrade =
      Plate(r, "UpgradePanel", {.anchor = {0.0f, 1.0f}, .offset = {24.0f, -100.0f}, .size = {660.0f, 120.0f}}, kPanel, 20.0f);
  engine::Transform* u = &upgrade->transform();
  // Each wording has room for its longest translation before the value beside it.
  Label(u, "LevelTitle", {.anchor = {0.0f, 1.0f}, .offset = {20.0f, -8.0f}, .size = {136.0f, 40.0f}},
        {.key = "Level", .size = 26.0f, .alignment = engine::Text::Alignment::MiddleLeft});
  // The top line is laid out without overlaps: the level title ends at 20 + 136 = 156 and its
  // value starts at 160; that ends at 230 and the next title starts at 236, ends at 466, and the
  // price starts at 470. Widening one of them means moving those to its right.
  handler->mCurrentLevelText = Label(u, "CurrentLevelText", {.anchor = {0.0f, 1.0f}, .offset = {160.0f, -8.0f}, .size = {70.0f, 40.0f}},
                                     {.text = "1", .size = 30.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleLeft});
  Label(u, "NextTrainTitle", {.anchor = {0.0f, 1.0f}, .offset = {236.0f, -8.0f}, .size = {230.0f, 40.0f}},
        {.key = "Next Train", .size = 21.0f, .bold = false, .alignment = engine::Text::Alignment::MiddleLeft})
      ->SetWrap(false);
  handler->mNextLockedTrainCoinsText =
      Label(u, "NextLockedTrainCoinsText", {.anchor = {0.0f, 1.0f}, .offset = {470.0f, -8.0f}, .size = {150.0f, 40.0f}},
            {.text = "", .size = 26.0f, .color = kGold, .alignment = engine::Text::Alignment::MiddleLeft});

  // The bar's pivot is its left end, so the sparkle's local x runs from 0 to the bar's length.
  engine::GameObject* barBack = Plate(u, "UpgradeBar", {.anchor = {0.0f, 0.0f}, .offset = {20.0f, 18.0f},
                                                        .size = {GameMenuHandler::kBarEffectLength, 34.0f}},
                                      kPanelDark, 17.0f);
  barBack->GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
  // The fill has the full length of the bar from the start. What shows of it is set by the fill
  // amount, which begins at 0, and not by its width.
  engine::GameObject* fill = Plate(&barBack->transform(), "UpgradeFillBar", {.anchor = {0.0f, 0.5f},
                                                                             .size = {GameMenuHandler::kBarEffectLength, 26.0f}},
                                   kGold, 13.0f);
  handler->mUpgradeFillBar = fill->GetComponent<engine::Image>();
  handler->mUpgradeFillBar->SetType(engine::Image::Type::Filled);
  handler->mUpgradeFillBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  handler->mUpgradeFillBar->SetFillAmount(0.0f);
  handler->mBarFillEffect = Plate(&barBack->transform(), "BarFillEffect", {.anchor = {0.0f, 0.5f}, .size = {44.0f, 44.0f}},
                                  {1.0f, 1.0f, 0.85f, 0.8f}, 22.0f);
  // The pivot is in the sparkle's middle, so its position says where its centre is. At 0 it sits
  // on the left end of the bar, in step with an empty fill.
  handler->mBarFillEffect->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
  handler->mBarFillEffect->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 0.0f});
  handler->mBarFillEffect->SetActive(false);

  // The callback is moved into the button because this is its last use; it is empty or unspecified
  // afterwards.
  handler->mUpgradeBtn = ButtonWith(u, "MenuUpgradeClick", {.anchor = {1.0f, 0.0f}, .offset = {-14.0f, 12.0f}, .size = {100.0f, 50.0f}},
                                    kBlue, {.key = "Garage", .size = 24.0f}, std::move(onUpgradeClick));
  auto* pulse = handler->mUpgradeBtn->AddComponent<PunchTweenAnimation>();
  pulse->value = 0.1f;
  // The menu switches the pulse on when the gold covers the next train.
  pulse->SetEnabled(false);

  engine.EndConstruction();
  return root;
}

}  // namespace content
