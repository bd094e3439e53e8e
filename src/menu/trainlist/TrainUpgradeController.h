#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/math/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The run scene's train list: a regular tab with the twelve regular trains and a premium tab
/// with the three premium ones. Selects an unlocked train, unlocks a regular train with gold
/// or a video train with watched videos. One per run scene, reachable through Instance.
///
/// Train indices: regular 0 .. TotalTrains - 1; premium TotalTrains + slot (0..2).
class TrainUpgradeController : public engine::Component {
 public:
  /// The panel of the loaded scene; set when it is made.
  static inline TrainUpgradeController* Instance = nullptr;

  engine::GameObject* mRegularSet = nullptr;
  engine::GameObject* mPremiumSet = nullptr;
  /// Buttons of the chosen regular tile; one of them shows at a time.
  engine::GameObject* mButtonUnlock = nullptr;
  engine::GameObject* mButtonAvailable = nullptr;
  engine::GameObject* mButtonSelected = nullptr;
  engine::GameObject* mButtonVideoUnlock = nullptr;
  /// "/" followed by the chosen tile's gold cost.
  engine::Text* mTextTrainCost = nullptr;
  /// Videos watched for the chosen tile, bare.
  engine::Text* mTextVideoCount = nullptr;
  /// "/" followed by the videos the chosen tile needs.
  engine::Text* mTextTotalVideoCount = nullptr;
  /// Tile backgrounds of locked, unlocked and selected regular trains.
  std::string mRegularLockedSprite;
  std::string mRegularUnLockedSprite;
  std::string mRegularSelectedSprite;
  /// Tints of the three regular backgrounds, so the state also shows where a picture is missing.
  engine::Color mRegularLockedColor = engine::Color::FromRgb(0x3a4152);
  engine::Color mRegularUnLockedColor = engine::Color::FromRgb(0x2f6fd0);
  engine::Color mRegularSelectedColor = engine::Color::FromRgb(0x2f8f4e);
  /// Per regular tile, in train order.
  std::vector<engine::GameObject*> mRegularLockIcons;
  std::vector<engine::Image*> mRegularPacks;
  /// Exactly one shows, on the chosen tile.
  std::vector<engine::GameObject*> mRegularPacksGlow;
  /// Per premium tile, in slot order.
  std::vector<engine::Image*> mPremiumPacks;
  std::vector<engine::GameObject*> mPremiumLockIcons;
  std::vector<engine::GameObject*> mPremiumButtonAvailable;
  std::vector<engine::GameObject*> mPremiumButtonSelected;
  std::string mPremiumLockedSprite;
  std::string mPremiumUnLockedSprite;
  engine::Color mPremiumUnLockedColor = engine::Color::FromRgb(0x8a4fd0);
  /// The two tab buttons: the open tab is painted apart from the other.
  engine::Image* mRegularTab = nullptr;
  engine::Image* mPremiumTab = nullptr;
  engine::Color mTabOpenColor = engine::Color::FromRgb(0x2f6fd0);
  engine::Color mTabClosedColor = engine::Color::FromRgb(0x2a3550);
  /// The chosen tile's train index: the train whose buttons show, and the one Select selects.
  std::int32_t mTrainSelected = 0;

  /// Opens the regular tab on the selected train when it is a regular one, else on train 0,
  /// and makes that the chosen tile.
  void RegularTabClick();
  void PremiumTabClick();
  void RegularTrainClick(int mIndex);
  void RegularUnlockClick();
  void RegularVideoUnlockClick();
  void RegularAvailableClick();
  /// Free gold for a watched video.
  void RegualarRewardVideoClick();
  void PremiumAvailableClick(int mIndex);
  void CloseClick();
  /// An unlock video was watched to its end: one more video counted for the chosen tile.
  void UnlockVideoSuccess();

  void SetLockIconsAndSprites();
  void RegularCheckStatus(int mIndex);
  void SetRegularGlowEffect(int mIndex);
  void PremiumCheckStatus();
  void SetVideoData(int mIndex);
  void SetCostData(int mIndex);

  /// Whether regular train index is unlocked by watched videos rather than by gold.
  static bool IsVideoTrain(int index);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Unlocked(int index);
  void PaintTabs(bool premiumOpen);

  engine::ScopedConnection unlockConnection_;
};
